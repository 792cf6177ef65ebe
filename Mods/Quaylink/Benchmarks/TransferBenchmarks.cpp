// Quaylink's transfers beside curl against the same loopback FTP server in one run: a 512 MiB file down and up,
// and a tree of 1,000 files of 4 KiB, which Quaylink fetches as a directory download over one session and curl
// as one process that fetches the same files over one connection.

#include "Async/TaskGraphInterfaces.h"
#include "BenchmarkScratch.h"
#include "FTP_DownloadDirAsyncNode.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Modules/ModuleManager.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkEventRecorder.h"
#include "QuaylinkNodeRecorder.h"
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
    // The benchmark names and the awaited event texts spell out 512 by hand and do not follow this
    // constant.
    constexpr int64 BigFileSize = int64(512) << 20;
    // Also written out by hand in the event text that the tree download waits for.
    constexpr int32 TreeFiles = 1000;
    constexpr int32 TreeFileSize = 4096;

    using QuaylinkBenchmark::Scratch;
    using QuaylinkBenchmark::WritePattern;

    // One server and one logged-in worker for the whole run; the benchmark thread is the game thread that
    // queues the jobs and hears how they end.
    struct FSession
    {
        // Null when there is no server or the login failed; Error then says why. Ready tests this
        // before a benchmark uses anything else here.
        FFtpServerPeer* Peer = nullptr;
        std::unique_ptr<FQuaylinkThread> Worker;
        UQuaylinkEventRecorder* Events = nullptr;
        UQuaylinkNodeRecorder* Nodes = nullptr;
        // Ends in a slash, so a path on the server can be appended directly.
        std::string Url;
        std::string Error;

        // Queues the job and runs the game thread's tasks until Count events begin with Prefix.
        bool Run(FFTPJobDataStruct Job, const TCHAR* Prefix, int32 Count = 1)
        {
            // Both lists are emptied before the job is queued. Old events could otherwise satisfy
            // the wait, and emptying them later could lose the answer.
            Events->Events.Reset();
            Nodes->Events.Reset();
            Worker->addJob(Job);
            // Only the expected text ends the wait early. A job that reports failure in other
            // words is noticed after the full 600 seconds.
            const double Deadline = FPlatformTime::Seconds() + 600.0;
            while (FPlatformTime::Seconds() < Deadline)
            {
                // No engine loop runs here, so this thread has to run the queued tasks itself for
                // the recorders to hear anything.
                FGameThreadTaskQueue::RunPending();
                const auto Matches = [Prefix](const FString& Line) { return Line.StartsWith(Prefix); };
                // Adds up the matches of both recorders, because a job may report through the
                // library's events or through a node's.
                if (Events->Events.FilterByPredicate(Matches).Num() + Nodes->Events.FilterByPredicate(Matches).Num() >=
                    Count)
                {
                    return true;
                }
                // Avoids a busy loop, at the cost of noticing the end of a job about half a
                // millisecond late.
                FPlatformProcess::Sleep(0.0005f);
            }
            return false;
        }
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
                Session.Peer->WriteFile("tree/f" + std::to_string(Index) + ".bin",
                                        std::string(TreeFileSize, char('a' + Index % 26)));
            }
            WritePattern(Scratch() + "/upload.bin", BigFileSize, 2);
            Session.Url = "ftp://127.0.0.1:" + std::to_string(Session.Peer->Port()) + "/";
            FModuleManager::Get().LoadModule(TEXT("QuaylinkTestFixtures"));
            Session.Events = NewObject<UQuaylinkEventRecorder>();
            Session.Events->AddToRoot();
            Session.Events->BindTo(UQuaylinkBPLibrary::getFTP_ClientTarget());
            Session.Nodes = NewObject<UQuaylinkNodeRecorder>();
            Session.Nodes->AddToRoot();
            Session.Worker = std::make_unique<FQuaylinkThread>(UQuaylinkBPLibrary::getFTP_ClientTarget());
            FFTPJobDataStruct Connect;
            Connect.commandType = EFTP_CommandType::E_CONNECT;
            Connect.domainOrIP = TEXT("127.0.0.1");
            Connect.port = Session.Peer->Port();
            Connect.userOrOldName = FString::FromUtf8(Session.Peer->User());
            Connect.password = TEXT("ftppass");
            Connect.tellServerToUseUTF8 = false;
            if (!Session.Run(Connect, TEXT("connection true")))
            {
                Session.Error = "no login";
                Session.Peer = nullptr;
            }
            return Session;
        }();
        return Made;
    }

    // The first call also starts the server and logs in, so it must come before the timed loop. On
    // false the caller has to return, since the session may be only partly filled.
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
        const std::string Command = "curl -s -S --user " + Session().Peer->User() + ":ftppass " + Arguments;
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
            // The job names only a target folder, and the file keeps its name there. Removing it
            // makes each iteration create a new one.
            std::filesystem::remove(Scratch() + "/big.bin");
            State.ResumeTiming();
            FFTPJobDataStruct Job;
            Job.commandType = EFTP_CommandType::E_DOWNLOAD;
            Job.sourcePath = TEXT("big.bin");
            Job.targetPath = FString::FromUtf8(Scratch());
            Job.directoryType = EFTP_ClientDirectoryType::E_ad;
            if (!Session().Run(Job, TEXT("download true 0 512 100")))
            {
                State.SkipWithError("the download did not succeed");
                // Leaves the loop at once; another attempt could wait for the whole deadline
                // again.
                break;
            }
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
            // As for Quaylink, each download makes a new file.
            State.PauseTiming();
            std::filesystem::remove(Scratch() + "/big-curl.bin");
            State.ResumeTiming();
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
            // Success here takes two events with this text; after only one, Run goes on waiting.
            if (!Session().Run(Job, TEXT("upload true 0 512 100"), 2))
            {
                State.SkipWithError("the upload did not succeed");
                break;
            }
        }
        // Checks the result on the server's own disk, which is local, and outside the timed loop.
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
            // Has its own name on the server, so it does not replace the file whose size the
            // Quaylink upload checks.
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
            // The node must be watched before its job runs, or its OnFinish would not reach the
            // recorder that Run looks at.
            Session().Nodes->Watch(Node);
            State.ResumeTiming();
            // The node serves only to build the job and report its events; the job itself goes to
            // the shared worker like any other.
            if (!Session().Run(Node->job, TEXT("OnFinish '' 1000 1000 100")))
            {
                State.SkipWithError("the tree did not arrive whole");
                break;
            }
        }
        // A plain count shown beside the time, not a rate.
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
            // The inner block closes the file before curl reads it; otherwise the last entries
            // could still be in the buffer. Each file gets a url and an output line, and one curl
            // process works through all 1,000 pairs.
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
            // --create-dirs makes the tree-curl folder, which nothing else creates.
            RunCurl(State, "--create-dirs -K " + Config);
        }
        State.counters["files"] = TreeFiles;
    }
}

// Real time again, since the work is done by the worker thread, the server and curl, not by the
// benchmark thread.
BENCHMARK(BM_Download512MiB_Quaylink)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Download512MiB_Curl)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Upload512MiB_Quaylink)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Upload512MiB_Curl)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Tree1000x4KiB_Quaylink)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
// One iteration only: the loop does not clear curl's output folder, so a second would overwrite
// files instead of creating them.
BENCHMARK(BM_Tree1000x4KiB_Curl)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
