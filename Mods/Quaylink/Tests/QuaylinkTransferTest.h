#pragma once

#include "QuaylinkNodeRecorder.h"
#include "QuaylinkTestSession.h"
#include "TestPeers/ScriptedFtpServer.h"

#include <filesystem>
#include <string>
#include <vector>

// A Quaylink session with a local folder of its own for the files that transfers write and read, a recorder for
// the events of nodes, and the scripts of a scripted server's side of each transfer.
class FQuaylinkTransferTest : public FQuaylinkTest
{
protected:
    using FStep = FScriptedFtpServer::FStep;
    using FScript = std::vector<FStep>;

    FQuaylinkTransferTest();
    ~FQuaylinkTransferTest() override;

    std::filesystem::path Local(const std::string& Relative = std::string()) const;
    FString LocalText(const std::string& Relative = std::string()) const;
    void WriteLocal(const std::string& Relative, const std::string& Bytes) const;
    static std::string ReadFile(const std::filesystem::path& Path);
    static std::string Md5Of(const std::filesystem::path& Path);
    // Bytes that differ from position to position, so a misplaced piece shows.
    static std::string Pattern(size_t Size, uint32 Seed = 1);

    static FFTPJobDataStruct Download(const FString& ServerPath, const FString& LocalDirectory, bool bResume);
    static FFTPJobDataStruct Upload(const FString& LocalFile, const FString& ServerDirectory, bool bResume);
    // A tree download as its node queues it, with the node watched.
    FFTPJobDataStruct Tree(const FString& ServerDirectory, const FString& LocalDirectory, bool bSubdirectories);
    bool WaitForNodeEvents(int32 Count, double TimeoutSeconds = 30.0);
    // The recorder's lines that begin with Prefix.
    TArray<FString> EventsStarting(const TCHAR* Prefix) const;

    // The scripted server's side of a login without OPTS (the jobs of ConnectTo ask for none).
    static FScript Login();
    FFTPJobDataStruct ConnectTo(const FScriptedFtpServer& Server) const;
    // A listing of the lines, sent as one piece after a 150 reply; LIST is read with its argument.
    static void AddListing(FScript& Script, const std::string& Lines);
    // A download of Content: SIZE, passive mode, RETR and the data, then 226.
    static void AddDownload(FScript& Script, const std::string& Content);
    static void Append(FScript& Script, std::initializer_list<FStep> Steps);

    UQuaylinkNodeRecorder* Nodes = nullptr;

private:
    std::filesystem::path Folder;
};
