#include "ScratchFolder.h"
#include "TestPeers/TestPeers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
    struct FProgramRun
    {
        // Stays -1 when there is no exit code to report: no pipe, no child, or a child ended by a
        // signal. No case expects -1, so each of these fails the test.
        int ExitCode = -1;
        std::string Output;
    };

    // Runs the built host program with stdout and stderr joined, as a player's console would show them.
    FProgramRun RunGame(const std::vector<std::string>& InArguments)
    {
        std::vector<char*> Argv;
        std::string Program = VELMORA_GAME_PATH;
        // execv takes pointers to writable characters. These point into Program and Arguments, so
        // both strings must stay alive and unchanged until the call.
        Argv.push_back(Program.data());
        std::vector<std::string> Arguments = InArguments;
        for (std::string& Argument : Arguments)
        {
            Argv.push_back(Argument.data());
        }
        Argv.push_back(nullptr);

        int Pipe[2];
        if (pipe(Pipe) != 0)
        {
            return {};
        }
        // If fork fails, Child is -1 and the parent's path still runs: the read loop meets the end
        // of the pipe at once and ExitCode stays -1.
        const pid_t Child = fork();
        if (Child == 0)
        {
            // Set after the fork, so the program sees it and the test process's own environment
            // stays as it was.
            setenv("KESTROVA_LOG_CONSOLE", "1", 1);
            dup2(Pipe[1], STDOUT_FILENO);
            dup2(Pipe[1], STDERR_FILENO);
            close(Pipe[0]);
            close(Pipe[1]);
            execv(Argv[0], Argv.data());
            // Reached only when execv failed. _exit leaves out the exit handlers and stream
            // buffers copied from the test process, and no case expects 127.
            _exit(127);
        }
        // The parent has to give up its write end: read reports the end only once every write end
        // is closed, so the loop below would otherwise never finish.
        close(Pipe[1]);
        FProgramRun Run;
        char Buffer[4096];
        ssize_t Read = 0;
        // The output is drained before waitpid, because a child that fills the pipe blocks until
        // someone reads and would never exit.
        while ((Read = read(Pipe[0], Buffer, sizeof(Buffer))) > 0)
        {
            Run.Output.append(Buffer, size_t(Read));
        }
        close(Pipe[0]);
        int Status = 0;
        if (Child > 0 && waitpid(Child, &Status, 0) == Child && WIFEXITED(Status))
        {
            Run.ExitCode = WEXITSTATUS(Status);
        }
        return Run;
    }

    struct FRunCase
    {
        std::vector<std::string> Arguments;
        int ExitCode;
        // Each must appear, in this order.
        std::vector<std::string> Lines;
    };

    void ExpectRun(const FRunCase& InCase)
    {
        const FProgramRun Run = RunGame(InCase.Arguments);
        EXPECT_EQ(Run.ExitCode, InCase.ExitCode) << Run.Output;
        std::string::size_type From = 0;
        for (const std::string& Line : InCase.Lines)
        {
            const std::string::size_type At = Run.Output.find(Line, From);
            EXPECT_NE(At, std::string::npos) << "'" << Line << "' missing or out of order in:\n" << Run.Output;
            // The next search starts behind this match, so a fragment listed twice must appear
            // twice: the 22 characters of "Sample module started." found at 100 move the search to
            // 122. After a miss From stays put, and the later lines are still checked.
            From = At == std::string::npos ? From : At + Line.size();
        }
    }
}

TEST(Host_Game, RunsModulesThroughTheirLifeAndExits)
{
    // No arguments and an empty module list both run the default 60 ticks. The third case shows
    // that names are trimmed and empty entries dropped: " SampleModule ,," asks for SampleModule
    // alone.
    const FRunCase Cases[] = {
        {{"--modules", "SampleModule", "--ticks", "3"}, 0,
         {"Sample module started.", "Session ends after 3 ticks", "Sample module stopped."}},
        {{}, 0, {"Session ends after 60 ticks"}},
        {{"--ticks", "0", "--modules", " SampleModule ,,"}, 0,
         {"Sample module started.", "Session ends after 0 ticks", "Sample module stopped."}},
        {{"--modules", ""}, 0, {"Session ends after 60 ticks"}},
        {{"--help"}, 0, {"Usage: VelmoraGame", "--modules", "Tandemor", "--ticks"}},
    };
    for (const FRunCase& Case : Cases)
    {
        ExpectRun(Case);
    }
}

TEST(Host_Game, ModuleThatFailsToLoadEndsTheRunWithExitCode1)
{
    const FRunCase Cases[] = {
        {{"--modules", "NoSuchModule"}, 1, {"libNoSuchModule.so", "Module 'NoSuchModule' could not be loaded"}},
        // Modules already started still stop, and the loop never runs.
        {{"--modules", "SampleModule,NoSuchModule"}, 1,
         {"Sample module started.", "Module 'NoSuchModule' could not be loaded", "Session ends after 0 ticks",
          "Sample module stopped."}},
        {{"--modules", "../Binaries/SampleModule"}, 1, {"not a module name", "could not be loaded"}},
    };
    for (const FRunCase& Case : Cases)
    {
        ExpectRun(Case);
    }
}

TEST(Host_Game, BadArgumentsShowUsageAndExitWith2)
{
    // The three tick counts are refused for being negative, not whole, and above 2147483647, the
    // largest int32. The two settings fail for lacking "=" and for a value that is neither a
    // number nor true or false.
    const FRunCase Cases[] = {
        {{"--frobnicate"}, 2, {"unknown argument '--frobnicate'", "Usage: VelmoraGame"}},
        {{"--modules"}, 2, {"--modules needs a value", "Usage: VelmoraGame"}},
        {{"--ticks", "-1"}, 2, {"--ticks takes a whole number of ticks, not '-1'"}},
        {{"--ticks", "2.5"}, 2, {"not '2.5'"}},
        {{"--ticks", "99999999999"}, 2, {"not '99999999999'"}},
        {{"--session-setting", "MinConnections"}, 2, {"--session-setting takes KEY=VALUE", "not 'MinConnections'"}},
        {{"--session-setting", "Tandemor.MinConnections=many"}, 2, {"not 'Tandemor.MinConnections=many'"}},
        {{"--config"}, 2, {"--config needs a value"}},
    };
    for (const FRunCase& Case : Cases)
    {
        ExpectRun(Case);
    }
}

TEST(Host_Game, ReadsTheModConfigurationNamedOnTheCommandLineAndRunsOnDefaultsWhenItIsBad)
{
    const FScratchFolder Folder("velmora-config");
    ASSERT_FALSE(Folder.Path().empty());
    const std::string Broken = Folder / "broken.json";
    const std::string Unknown = Folder / "unknown.json";
    std::ofstream(Broken) << "{ \"Pacewell\": { \"StuckDetection\": ";
    std::ofstream(Unknown) << "{ \"NoSuchMod\": {} }";
    // A number beyond a double's range, and arrays nested far deeper than a stack holds.
    const std::string Overflowing = Folder / "overflowing.json";
    const std::string OverflowingElsewhere = Folder / "overflowing-elsewhere.json";
    const std::string Number = Folder / "number.json";
    const std::string Deep = Folder / "deep.json";
    std::ofstream(Overflowing) << R"({ "Pacewell": { "StuckDetection": { "StuckSeconds": 1e400 } } })";
    std::ofstream(OverflowingElsewhere) << R"({ "NoSuchMod": { "Speed": 1e400 } })";
    std::ofstream(Number) << "1e400";
    std::ofstream(Deep) << "{ \"Pacewell\": " << std::string(100000, '[') << std::string(100000, ']') << " }";

    const FRunCase Cases[] = {
        {{"--modules", "", "--ticks", "1", "--config", Broken}, 0,
         {"Configuration file '" + Broken + "' rejected: parse error", "every mod runs on its defaults",
          "Session ends after 1 ticks"}},
        {{"--modules", "", "--ticks", "1", "--config", Folder / "missing.json"}, 0, {"missing.json' cannot be read"}},
        {{"--modules", "", "--ticks", "1", "--config", Unknown, "--session-setting", "Tandemor.MinConnections=4"}, 0,
         {"'NoSuchMod' names no registered configuration; ignored", "Session ends after 1 ticks"}},
        {{"--modules", "Pacewell", "--ticks", "1", "--config", Overflowing}, 0,
         {"Configuration file '" + Overflowing +
              "' rejected at 'Pacewell.StuckDetection.StuckSeconds': number overflow parsing '1e400'",
          "Session ends after 1 ticks"}},
        {{"--modules", "", "--ticks", "1", "--config", OverflowingElsewhere}, 0,
         {"rejected at 'NoSuchMod.Speed': number overflow parsing '1e400'", "Session ends after 1 ticks"}},
        {{"--modules", "", "--ticks", "1", "--config", Number}, 0,
         {"rejected: number overflow parsing '1e400'", "Session ends after 1 ticks"}},
        {{"--modules", "Pacewell", "--ticks", "1", "--config", Deep}, 0,
         {"Configuration file '" + Deep + "' rejected at 'Pacewell[0]", "nested deeper than 64 levels",
          "Session ends after 1 ticks"}},
    };
    for (const FRunCase& Case : Cases)
    {
        ExpectRun(Case);
    }
}

TEST(Host_Game, QuaylinkContentTransfersThroughItsNodesAndLogsTheirProgress)
{
    std::string Error;
    FFtpServerPeer* Peer = FTestPeers::Ftp(EFtpServer::Pyftpdlib, EPeerFamily::IPv4, Error);
    ASSERT_NE(Peer, nullptr) << Error;
    Peer->WriteFile("demo/served.bin", std::string(300000, 's'));
    const FScratchFolder Scratch("velmora-quaylink");
    ASSERT_FALSE(Scratch.Path().empty());
    const std::string& Folder = Scratch.Path();
    std::filesystem::create_directories(Folder + "/local");
    std::ofstream(Folder + "/sent.txt") << "from the content";
    const std::string Config = Folder + "/quaylink.json";
    std::ofstream(Config) << R"({"Quaylink": {"Host": "127.0.0.1", "Port": )" << Peer->Port()
                          << R"(, "User": "ftptest", "Password": "ftppass", "Directory": "demo",)"
                          << R"( "DownloadFile": "served.bin", "LocalDirectory": ")" << Folder << R"(/local",)"
                          << R"( "UploadFile": ")" << Folder << R"(/sent.txt"}})";

    ExpectRun({{"--modules", "Quaylink", "--config", Config, "--ticks", "600"},
               0,
               {"Quaylink: directory event: success, code 250, \"/demo\"",
                "Quaylink: download OnProgress: 100%, 0.29 MB sent, 0.00 MB left",
                "Quaylink: download OnSuccess: 100%, 0.29 MB sent",
                "Quaylink: upload OnSuccess: 100%",
                "Quaylink: status event: failure, code 0, \"FTP connection closed.\"",
                "Quaylink: disconnect OnFinish: \"221 "}});
    std::ifstream Downloaded(Folder + "/local/served.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Downloaded), std::istreambuf_iterator<char>()),
              std::string(300000, 's'));
    std::ifstream Uploaded(Peer->Root() / "demo/sent.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Uploaded), std::istreambuf_iterator<char>()),
              "from the content");
}
