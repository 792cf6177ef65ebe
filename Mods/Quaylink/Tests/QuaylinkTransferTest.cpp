/*
 * Gives transfer tests a temporary folder, file helpers, ready-made jobs and the server's half of
 * each FTP exchange. A test joins Login with listings or downloads into one script, and the server
 * plays the steps in order. The scripts must therefore hold one read for each command the client
 * sends, in the order it sends them. Local files are made and read back through the same folder,
 * which goes away with the fixture.
 */
#include "QuaylinkTransferTest.h"

#include "FTP_DownloadDirAsyncNode.h"
#include "Misc/SecureHash.h"

#include <cstdlib>
#include <fstream>

FQuaylinkTransferTest::FQuaylinkTransferTest()
{
    // mkdtemp replaces the trailing X characters in place, so it needs a writable string, and
    // Template then holds the real folder name.
    std::string Template = (std::filesystem::temp_directory_path() / "quaylink-transfer-XXXXXX").string();
    Folder = mkdtemp(Template.data()) != nullptr ? std::filesystem::path(Template) : std::filesystem::path();
    Nodes = NewObject<UQuaylinkNodeRecorder>();
    Nodes->AddToRoot();
}

FQuaylinkTransferTest::~FQuaylinkTransferTest()
{
    Nodes->RemoveFromRoot();
    // With an error code remove_all does not throw, which matters in a destructor.
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
}

std::filesystem::path FQuaylinkTransferTest::Local(const std::string& Relative) const
{
    // Joining an empty path would add a trailing separator, so the folder itself is returned as it
    // is.
    return Relative.empty() ? Folder : Folder / Relative;
}

FString FQuaylinkTransferTest::LocalText(const std::string& Relative) const
{
    return FString::FromUtf8(Local(Relative).string());
}

void FQuaylinkTransferTest::WriteLocal(const std::string& Relative, const std::string& Bytes) const
{
    std::filesystem::create_directories(Local(Relative).parent_path());
    // The stream is a temporary, so it is flushed and closed by the end of this statement and the
    // file is complete for the next reader.
    std::ofstream(Local(Relative), std::ios::binary) << Bytes;
}

std::string FQuaylinkTransferTest::ReadFile(const std::filesystem::path& Path)
{
    std::error_code Missing;
    const uintmax_t Size = std::filesystem::file_size(Path, Missing);
    // A file that cannot be sized reads as an empty string, so a missing file and an empty one
    // look the same to the caller.
    std::string Bytes(Missing ? 0 : size_t(Size), '\0');
    std::ifstream(Path, std::ios::binary).read(Bytes.data(), std::streamsize(Bytes.size()));
    return Bytes;
}

std::string FQuaylinkTransferTest::Md5Of(const std::filesystem::path& Path)
{
    const std::string Bytes = ReadFile(Path);
    FMD5 Md5;
    Md5.Update(reinterpret_cast<const uint8*>(Bytes.data()), Bytes.size());
    uint8 Digest[FMD5::DigestSize];
    Md5.Final(Digest);
    std::string Hex;
    for (uint8 Byte : Digest)
    {
        static const char Digits[] = "0123456789abcdef";
        // High half first: the byte 0xA3 becomes "a3".
        Hex += Digits[Byte >> 4];
        Hex += Digits[Byte & 15];
    }
    return Hex;
}

std::string FQuaylinkTransferTest::Pattern(size_t Size, uint32 Seed)
{
    std::string Bytes(Size, '\0');
    // Unsigned arithmetic wraps, so the same seed gives the same bytes on each run, and a shorter
    // pattern is the start of a longer one.
    uint32 State = Seed * 2654435761u + 1;
    for (char& Byte : Bytes)
    {
        State = State * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat quickly; the lowest
        // one merely alternates.
        Byte = char(State >> 24);
    }
    return Bytes;
}

FFTPJobDataStruct FQuaylinkTransferTest::Download(const FString& ServerPath, const FString& LocalDirectory,
                                                   bool bResume)
{
    FFTPJobDataStruct Made = Job(EFTP_CommandType::E_DOWNLOAD);
    Made.sourcePath = ServerPath;
    Made.targetPath = LocalDirectory;
    Made.directoryType = EFTP_ClientDirectoryType::E_ad;
    Made.resume = bResume;
    return Made;
}

FFTPJobDataStruct FQuaylinkTransferTest::Upload(const FString& LocalFile, const FString& ServerDirectory,
                                                 bool bResume)
{
    FFTPJobDataStruct Made = Job(EFTP_CommandType::E_UPLOAD);
    Made.sourcePath = LocalFile;
    Made.targetPath = ServerDirectory;
    Made.directoryType = EFTP_ClientDirectoryType::E_ad;
    Made.resume = bResume;
    return Made;
}

FFTPJobDataStruct FQuaylinkTransferTest::Tree(const FString& ServerDirectory, const FString& LocalDirectory,
                                               bool bSubdirectories)
{
    // The job is taken from a node made by the node's own factory, so a test queues the same
    // fields that the node filled in.
    UFTP_DownloadDirAsyncNode* Node = UFTP_DownloadDirAsyncNode::downloadDirectoryAsyncNode(
        ServerDirectory, LocalDirectory, EFTP_ClientDirectoryType::E_ad, bSubdirectories);
    Nodes->Watch(Node);
    return Node->job;
}

bool FQuaylinkTransferTest::WaitForNodeEvents(int32 Count, double TimeoutSeconds)
{
    return PumpUntil([this, Count] { return Nodes->Events.Num() >= Count; }, TimeoutSeconds);
}

TArray<FString> FQuaylinkTransferTest::EventsStarting(const TCHAR* Prefix) const
{
    return Events().FilterByPredicate([Prefix](const FString& Line) { return Line.StartsWith(Prefix); });
}

FQuaylinkTransferTest::FScript FQuaylinkTransferTest::Login()
{
    // The two reads take USER and PASS. They accept whatever arrives, so tests check the text
    // through the server's recorded commands.
    return {FScriptedFtpServer::Send("220 scripted\r\n"),  FScriptedFtpServer::ReadCommand(),
            FScriptedFtpServer::Send("331 Password?\r\n"), FScriptedFtpServer::ReadCommand(),
            FScriptedFtpServer::Send("230 In.\r\n")};
}

FFTPJobDataStruct FQuaylinkTransferTest::ConnectTo(const FScriptedFtpServer& Server) const
{
    // The last argument turns the UTF-8 request off; Login has no step that would answer it.
    return ConnectJob(Server.Host(), Server.Port(), TEXT("ftptest"), TEXT("ftppass"), true, false);
}

void FQuaylinkTransferTest::Append(FScript& Script, std::initializer_list<FStep> Steps)
{
    Script.insert(Script.end(), Steps.begin(), Steps.end());
}

void FQuaylinkTransferTest::AddListing(FScript& Script, const std::string& Lines)
{
    using S = FScriptedFtpServer;
    // The reads stand for the type, passive and LIST commands. Closing the data connection marks
    // the end of the listing, so it comes before the 226.
    Append(Script, {S::ReadCommand(), S::Send("200 Type A.\r\n"), S::ReadCommand(), S::Passive(), S::ReadCommand(),
                    S::AcceptData(), S::Send("150 Here it comes.\r\n"), S::SendData(Lines), S::CloseData(),
                    S::Send("226 Done.\r\n")});
}

void FQuaylinkTransferTest::AddDownload(FScript& Script, const std::string& Content)
{
    using S = FScriptedFtpServer;
    // The size reply is taken from Content, so it agrees with the data sent: five bytes give "213
    // 5".
    Append(Script, {S::ReadCommand(), S::Send("200 Type I.\r\n"), S::ReadCommand(),
                    S::Send("213 " + std::to_string(Content.size()) + "\r\n"), S::ReadCommand(), S::Passive(),
                    S::ReadCommand(), S::AcceptData(), S::Send("150 Sending.\r\n"), S::SendData(Content),
                    S::CloseData(), S::Send("226 Sent.\r\n")});
}
