#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
    struct FProgramRun
    {
        int ExitCode = -1;
        std::string Output;
    };

    // Runs the built host program with stdout and stderr joined, as a player's console would show them.
    FProgramRun RunGame(const std::vector<std::string>& InArguments)
    {
        std::vector<char*> Argv;
        std::string Program = VELMORA_GAME_PATH;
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
        const pid_t Child = fork();
        if (Child == 0)
        {
            setenv("KESTROVA_LOG_CONSOLE", "1", 1);
            dup2(Pipe[1], STDOUT_FILENO);
            dup2(Pipe[1], STDERR_FILENO);
            close(Pipe[0]);
            close(Pipe[1]);
            execv(Argv[0], Argv.data());
            _exit(127);
        }
        close(Pipe[1]);
        FProgramRun Run;
        char Buffer[4096];
        ssize_t Read = 0;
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
            From = At == std::string::npos ? From : At + Line.size();
        }
    }
}

TEST(Host_Game, RunsModulesThroughTheirLifeAndExits)
{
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
    const std::string Folder = ::testing::TempDir() + "velmora-config-" + std::to_string(getpid());
    std::filesystem::create_directories(Folder);
    const std::string Broken = Folder + "/broken.json";
    const std::string Unknown = Folder + "/unknown.json";
    std::ofstream(Broken) << "{ \"Pacewell\": { \"StuckDetection\": ";
    std::ofstream(Unknown) << "{ \"NoSuchMod\": {} }";

    const FRunCase Cases[] = {
        {{"--modules", "", "--ticks", "1", "--config", Broken}, 0,
         {"Configuration file '" + Broken + "' rejected: parse error", "every mod runs on its defaults",
          "Session ends after 1 ticks"}},
        {{"--modules", "", "--ticks", "1", "--config", Folder + "/missing.json"}, 0, {"missing.json' cannot be read"}},
        {{"--modules", "", "--ticks", "1", "--config", Unknown, "--session-setting", "Tandemor.MinConnections=4"}, 0,
         {"'NoSuchMod' names no registered configuration; ignored", "Session ends after 1 ticks"}},
    };
    for (const FRunCase& Case : Cases)
    {
        ExpectRun(Case);
    }
}
