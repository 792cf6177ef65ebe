// Quaylink's transfers beside curl against the same loopback FTP server in one run: a 512 MiB file down and up,
// and a tree of 1,000 files of 4 KiB, which Quaylink fetches as a directory download over one session and curl
// as one process that fetches the same files over one connection.

#include "Async/TaskGraphInterfaces.h"
#include "FTP_DownloadDirAsyncNode.h"
#include "Modules/ModuleManager.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkThread.h"
#include "TestPeers/TestPeers.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
    constexpr int64 BigFileSize = int64(512) << 20;
    constexpr int32 TreeFiles = 1000;
    constexpr int32 TreeFileSize = 4096;

    std::string Scratch()
    {
        static const std::string Root = [] {
            std::string Template = (std::filesystem::temp_directory_path() / "quaylink-transfer-bench-XXXXXX").string();
            if (mkdtemp(Template.data()) == nullptr)
            {
                std::abort();
            }
            std::atexit([] { std::filesystem::remove_all(Scratch()); });
            return Template;
        }();
        return Root;
    }

    void WritePattern(const std::filesystem::path& Path, int64 Size, uint64 Seed)
    {
        std::vector<uint64> Chunk(1 << 17);
        uint64 State = 0x9E3779B97F4A7C15ull ^ Seed;
        std::ofstream File(Path, std::ios::binary);
        for (int64 Written = 0; Written < Size; Written += int64(Chunk.size() * sizeof(uint64)))
        {
            for (uint64& Word : Chunk)
            {
                State ^= State << 13;
                State ^= State >> 7;
                State ^= State << 17;
                Word = State;
            }
            File.write(reinterpret_cast<const char*>(Chunk.data()),
                       std::streamsize(std::min<int64>(Size - Written, int64(Chunk.size() * sizeof(uint64)))));
        }
    }

    // One server and one logged-in worker for the whole run. The worker's operations run on the benchmark's
    // thread while its own thread idles, as the worker would run them for a job.
    struct FSession
    {
        FFtpServerPeer* Peer = nullptr;
        std::unique_ptr<FQuaylinkThread> Worker;
        std::string Url;
        std::string Error;
    };

    FSession& Session()
    {
        static FSession Made = [] {
            FSession Session;
            FModuleManager::Get().LoadModule(TEXT("Quaylink"));
            Session.Peer = FTestPeers::Ftp(EFtpServer::Vsftpd, EPeerFamily::IPv4, Session.Error);
            if (Session.Peer == nullptr)
            {
                return Session;
            }
            WritePattern(Session.Peer->Root() / "big.bin", BigFileSize, 1);
            Session.Peer->MakeFolder("up");
            Session.Peer->MakeFolder("tree");
            for (int32 Index = 0; Index < TreeFiles; ++Index)
            {
                Session.Peer->WriteFile("tree/f" + std::to_string(Index) + ".bin", std::string(TreeFileSize, 'a' + Index % 26));
            }
            WritePattern(Scratch() + "/upload.bin", BigFileSize, 2);
            Session.Url = "ftp://127.0.0.1:" + std::to_string(Session.Peer->Port()) + "/";
            Session.Worker = std::make_unique<FQuaylinkThread>(UQuaylinkBPLibrary::getFTP_ClientTarget());
            FFTPJobDataStruct Connect;
            Connect.commandType = EFTP_CommandType::E_CONNECT;
            Connect.domainOrIP = TEXT("127.0.0.1");
            Connect.port = Session.Peer->Port();
            Connect.userOrOldName = TEXT("ftptest");
            Connect.password = TEXT("ftppass");
            Connect.tellServerToUseUTF8 = false;
            Session.Worker->connectToFTPServer(Connect);
            FGameThreadTaskQueue::ResetForTests();
            return Session;
        }();
        return Made;
    }

    bool Ready(benchmark::State& State)
    {
        if (Session().Peer == nullptr)
        {
            State.SkipWithError(("no FTP server: " + Session().Error).c_str());
            return false;
        }
        return true;
    }

    void RunCurl(benchmark::State& State, const std::string& Arguments)
    {
        const std::string Command = "curl -s -S --user ftptest:ftppass " + Arguments;
        if (std::system(Command.c_str()) != 0)
        {
            State.SkipWithError(("failed: " + Command).c_str());
        }
    }

    void BM_Download512MiB_Quaylink(benchmark::State& State)
    {
        if (!Ready(State))
        {
            return;
        }
        for (auto _ : State)
        {
            State.PauseTiming();
            std::filesystem::remove(Scratch() + "/big.bin");
            State.ResumeTiming();
            FFTPJobDataStruct Job;
            Job.commandType = EFTP_CommandType::E_DOWNLOAD;
            Job.sourcePath = TEXT("big.bin");
            Job.targetPath = FString::FromUtf8(Scratch());
            Job.directoryType = EFTP_ClientDirectoryType::E_ad;
            const FString Failure = Session().Worker->download(Job);
            if (!Failure.IsEmpty())
            {
                State.SkipWithError(Failure.ToUtf8().c_str());
            }
            FGameThreadTaskQueue::ResetForTests();
        }
        State.SetBytesProcessed(State.iterations() * BigFileSize);
    }

    void BM_Download512MiB_Curl(benchmark::State& State)
    {
        if (!Ready(State))
        {
            return;
        }
        for (auto _ : State)
        {
            RunCurl(State, "-o " + Scratch() + "/big-curl.bin " + Session().Url + "big.bin");
        }
        State.SetBytesProcessed(State.iterations() * BigFileSize);
    }

    void BM_Upload512MiB_Quaylink(benchmark::State& State)
    {
        if (!Ready(State))
        {
            return;
        }
        for (auto _ : State)
        {
            FFTPJobDataStruct Job;
            Job.commandType = EFTP_CommandType::E_UPLOAD;
            Job.sourcePath = FString::FromUtf8(Scratch() + "/upload.bin");
            Job.targetPath = TEXT("up/");
            Job.directoryType = EFTP_ClientDirectoryType::E_ad;
            Session().Worker->upload(Job);
            FGameThreadTaskQueue::ResetForTests();
        }
        if (int64(std::filesystem::file_size(Session().Peer->Root() / "up/upload.bin")) != BigFileSize)
        {
            State.SkipWithError("the server's copy is incomplete");
        }
        State.SetBytesProcessed(State.iterations() * BigFileSize);
    }

    void BM_Upload512MiB_Curl(benchmark::State& State)
    {
        if (!Ready(State))
        {
            return;
        }
        for (auto _ : State)
        {
            RunCurl(State, "-T " + Scratch() + "/upload.bin " + Session().Url + "up/upload-curl.bin");
        }
        State.SetBytesProcessed(State.iterations() * BigFileSize);
    }

    void BM_Tree1000x4KiB_Quaylink(benchmark::State& State)
    {
        if (!Ready(State))
        {
            return;
        }
        for (auto _ : State)
        {
            State.PauseTiming();
            std::filesystem::remove_all(Scratch() + "/tree");
            std::filesystem::create_directories(Scratch() + "/tree");
            UFTP_DownloadDirAsyncNode* Node = UFTP_DownloadDirAsyncNode::downloadDirectoryAsyncNode(
                TEXT("tree"), FString::FromUtf8(Scratch() + "/tree"), EFTP_ClientDirectoryType::E_ad, false);
            State.ResumeTiming();
            Session().Worker->downloadDir(Node->job);
            State.PauseTiming();
            FGameThreadTaskQueue::ResetForTests();
            Node->RemoveFromRoot();
            State.ResumeTiming();
        }
        State.counters["files"] = TreeFiles;
    }

    void BM_Tree1000x4KiB_Curl(benchmark::State& State)
    {
        if (!Ready(State))
        {
            return;
        }
        const std::string Config = Scratch() + "/tree-curl.conf";
        {
            std::ofstream File(Config);
            for (int32 Index = 0; Index < TreeFiles; ++Index)
            {
                const std::string Name = "f" + std::to_string(Index) + ".bin";
                File << "url = \"" << Session().Url << "tree/" << Name << "\"\noutput = \"" << Scratch()
                     << "/tree-curl/" << Name << "\"\n";
            }
        }
        for (auto _ : State)
        {
            RunCurl(State, "--create-dirs -K " + Config);
        }
        State.counters["files"] = TreeFiles;
    }
}

BENCHMARK(BM_Download512MiB_Quaylink)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Download512MiB_Curl)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Upload512MiB_Quaylink)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Upload512MiB_Curl)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Tree1000x4KiB_Quaylink)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Tree1000x4KiB_Curl)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
