#include "TempFolderTest.h"

#include "HAL/PlatformProcess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
    // Field N (1-based) of /proc/<id>/stat, counted after the parenthesised name.
    std::string StatField(uint32 ProcessId, int Field)
    {
        std::ifstream Stat("/proc/" + std::to_string(ProcessId) + "/stat");
        std::string Text;
        std::getline(Stat, Text);
        // The name may itself contain spaces and parentheses, so the search is for the last ")".
        // Adding 2 skips it and the space behind it.
        std::istringstream Rest(Text.substr(Text.rfind(')') + 2));
        std::string Value;
        // The text now starts at field 3, as the id and the name are fields 1 and 2. Asking for
        // field 6, the session, reads four values and keeps the last.
        for (int Index = 3; Index <= Field; ++Index)
        {
            Rest >> Value;
        }
        return Value;
    }

    // Bounded: a child that never ends fails the test instead of hanging it.
    bool WaitUntilEnded(uint32 ProcessId)
    {
        // 2000 tries with 5 ms between them give about ten seconds.
        for (int Attempt = 0; Attempt < 2000; ++Attempt)
        {
            if (!FPlatformProcess::IsApplicationRunning(ProcessId))
            {
                return true;
            }
            FPlatformProcess::Sleep(0.005f);
        }
        return false;
    }

    bool WaitForFile(const std::string& Path)
    {
        // The same limit of about ten seconds applies, and the caller must check the result, since
        // false means the file never appeared.
        for (int Attempt = 0; Attempt < 2000; ++Attempt)
        {
            if (std::filesystem::exists(Path))
            {
                return true;
            }
            FPlatformProcess::Sleep(0.005f);
        }
        return false;
    }
}

TEST(Host_PlatformProcess, SplitsParametersByTheQuoteRule)
{
    // Double quotes group text and vanish, also in the middle of a word, and an empty pair makes
    // an empty argument. A backslash is special only before a double quote: \" gives a plain
    // quote, and \\" gives one backslash and then closes the group, while C:\Dir\x keeps its
    // backslashes. Shell characters and single quotes mean nothing.
    const struct
    {
        const TCHAR* Parms;
        std::vector<std::string> Arguments;
    } Cases[] = {
        {TEXT(""), {}},
        {TEXT("  a \t b  "), {"a", "b"}},
        {TEXT("\"a b\" c"), {"a b", "c"}},
        {TEXT("a\"b c\"d"), {"ab cd"}},
        {TEXT("\"\" x"), {"", "x"}},
        {TEXT("say \\\"hi\\\""), {"say", "\"hi\""}},
        {TEXT("C:\\Dir\\x \"C:\\Program Files\\\\\""), {"C:\\Dir\\x", "C:\\Program Files\\"}},
        {TEXT("; rm -rf / | cat $HOME"), {";", "rm", "-rf", "/", "|", "cat", "$HOME"}},
    };
    for (const auto& Case : Cases)
    {
        std::vector<std::string> Arguments;
        for (const FString& Argument : FPlatformProcess::SplitCommandLine(Case.Parms))
        {
            Arguments.push_back(Argument.ToUtf8());
        }
        EXPECT_EQ(Arguments, Case.Arguments) << FString(Case.Parms).ToUtf8();
    }
}

TEST(Host_PlatformProcess, RunsProgramsWithoutAShellAndCollectsTheirOutput)
{
    int32 ReturnCode = -1;
    FString StdOut;
    FString StdErr;
    // printf repeats its format for each argument, so the output shows where each one begins and
    // ends. A shell would have removed the single quotes and treated ";" as the end of the
    // command.
    ASSERT_TRUE(FPlatformProcess::ExecProcess(TEXT("printf"), TEXT("\"<%s>\" \"a b\" '$HOME' ;"), &ReturnCode,
                                              &StdOut, &StdErr));
    EXPECT_EQ(ReturnCode, 0);
    EXPECT_EQ(Utf8(StdOut), "<a b><'$HOME'><;>");
    // Here the arguments are given as a list, so the script with its spaces reaches sh as one
    // argument without quoting.
    ASSERT_TRUE(FPlatformProcess::ExecProcessArguments(TEXT("sh"), {TEXT("-c"), TEXT("echo oops >&2; exit 3")},
                                                       &ReturnCode, &StdOut, &StdErr));
    EXPECT_EQ(ReturnCode, 3);
    EXPECT_EQ(Utf8(StdErr), "oops\n");
    EXPECT_FALSE(FPlatformProcess::ExecProcess(TEXT("no-such-program-here"), TEXT(""), &ReturnCode, &StdOut, nullptr));
}

TEST(Host_PlatformProcess, AMissingProgramStartsNothing)
{
    const TCHAR* Missing[] = {TEXT("/no/such/program"), TEXT("no-such-program-here"), TEXT("/tmp"), TEXT("")};
    for (const TCHAR* Program : Missing)
    {
        // The starting value 77 shows that a failed launch sets the id to 0 and does not merely
        // leave it alone.
        uint32 ProcessId = 77;
        FProcHandle Handle = FPlatformProcess::CreateProc(Program, TEXT(""), false, false, false, &ProcessId, 0,
                                                          nullptr, nullptr);
        EXPECT_FALSE(Handle.IsValid()) << FString(Program).ToUtf8();
        EXPECT_EQ(ProcessId, 0u) << FString(Program).ToUtf8();
    }
}

TEST(Host_PlatformProcess, OnlyLiveProcessesAreRunning)
{
    // As a signed process id these are 0 or negative, which kill() takes to mean groups of
    // processes, so passing them on could wrongly report a running one.
    const uint32 NeverRunning[] = {0, uint32(-1), uint32(INT_MAX) + 1};
    for (const uint32 ProcessId : NeverRunning)
    {
        EXPECT_FALSE(FPlatformProcess::IsApplicationRunning(ProcessId)) << ProcessId;
        EXPECT_TRUE(FPlatformProcess::GetApplicationName(ProcessId).IsEmpty()) << ProcessId;
    }
    EXPECT_TRUE(FPlatformProcess::IsApplicationRunning(FPlatformProcess::GetCurrentProcessId()));

    uint32 ProcessId = 0;
    FProcHandle Handle = FPlatformProcess::CreateProc(TEXT("sleep"), TEXT("30"), false, false, false, &ProcessId, 0,
                                                      nullptr, nullptr);
    ASSERT_TRUE(Handle.IsValid());
    EXPECT_TRUE(FPlatformProcess::IsApplicationRunning(ProcessId));
    EXPECT_TRUE(FPlatformProcess::IsProcRunning(Handle));
    EXPECT_TRUE(Utf8(FPlatformProcess::GetApplicationName(ProcessId)).ends_with("/sleep"));
    int32 ReturnCode = 0;
    // A child that is still running has no return code yet, and the call says so by returning
    // false.
    EXPECT_FALSE(FPlatformProcess::GetProcReturnCode(Handle, &ReturnCode));
    FPlatformProcess::TerminateProc(Handle);
    FPlatformProcess::WaitForProc(Handle);
    EXPECT_FALSE(FPlatformProcess::IsProcRunning(Handle));
    ASSERT_TRUE(FPlatformProcess::GetProcReturnCode(Handle, &ReturnCode));
    // A child ended by a signal reports 128 plus the signal number, as shells do; for SIGTERM that
    // is 128 + 15 = 143.
    EXPECT_EQ(ReturnCode, 128 + SIGTERM);
    FPlatformProcess::CloseProc(Handle);
    EXPECT_FALSE(Handle.IsValid());
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(ProcessId)));
}

TEST(Host_PlatformProcess, AClosedChildIsReapedWhenItEnds)
{
    uint32 ProcessId = 0;
    // The double quotes keep "sleep 0.05" together as the single argument that -c expects.
    FProcHandle Handle = FPlatformProcess::CreateProc(TEXT("sh"), TEXT("-c \"sleep 0.05\""), false, false, false,
                                                      &ProcessId, 0, nullptr, nullptr);
    ASSERT_TRUE(Handle.IsValid());
    // The handle is given up while the child still runs, so from here on only the id can tell what
    // became of it.
    FPlatformProcess::CloseProc(Handle);
    ASSERT_TRUE(WaitUntilEnded(ProcessId));
    // Reaped, not a zombie: the process table has forgotten it.
    bool bGone = false;
    for (int Attempt = 0; Attempt < 2000 && !bGone; ++Attempt)
    {
        // An ended child that nobody has waited for keeps its /proc entry, so the entry must
        // vanish too; that may happen slightly later, hence a loop of its own.
        bGone = !std::filesystem::exists("/proc/" + std::to_string(ProcessId));
        FPlatformProcess::Sleep(0.005f);
    }
    EXPECT_TRUE(bGone);
}

TEST(Host_PlatformProcess, TheUserTempDirIsAFolderToJoinNamesTo)
{
    const std::string Folder = FString(FPlatformProcess::UserTempDir()).ToUtf8();
    ASSERT_FALSE(Folder.empty());
    // Callers append a file name directly, so the closing slash has to be there.
    EXPECT_EQ(Folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(Folder)) << Folder;
}

class Host_PlatformProcessLaunch : public FTempFolderTest
{
};

TEST_F(Host_PlatformProcessLaunch, UsesTheWorkingFolderOnlyWhenGiven)
{
    std::filesystem::create_directory(Native("work dir"));
    const FString WorkDir = Path("work dir");
    // Null and an empty string both mean that the child inherits the current folder of the test.
    const struct
    {
        const TCHAR* WorkingDirectory;
        std::string Expected;
    } Cases[] = {
        {nullptr, std::filesystem::current_path().string()},
        {TEXT(""), std::filesystem::current_path().string()},
        {*WorkDir, Native("work dir")},
    };
    for (const auto& Case : Cases)
    {
        // The double quotes make the script one argument for -c and are removed by the split; the
        // single quotes inside reach sh and protect the path there.
        const FString Parms = FString(TEXT("-c \"pwd > '")) + Path("out.txt") + TEXT("'\"");
        uint32 ProcessId = 0;
        FProcHandle Handle = FPlatformProcess::CreateProc(TEXT("/bin/sh"), *Parms, false, false, false, &ProcessId, 0,
                                                          Case.WorkingDirectory, nullptr);
        ASSERT_TRUE(Handle.IsValid());
        FPlatformProcess::WaitForProc(Handle);
        FPlatformProcess::CloseProc(Handle);
        EXPECT_EQ(Read("out.txt"), Case.Expected + "\n");
    }
    uint32 ProcessId = 0;
    // A working folder that does not exist makes the launch fail; the program must not start
    // somewhere else instead.
    EXPECT_FALSE(FPlatformProcess::CreateProc(TEXT("/bin/sh"), TEXT("-c true"), false, false, false, &ProcessId, 0,
                                              *Path("missing"), nullptr)
                     .IsValid());
}

TEST_F(Host_PlatformProcessLaunch, ARelativeProgramIsTheCallersEvenInAnotherWorkingFolder)
{
    // The right programs beside the caller, look-alikes at the same relative places in the working folder.
    const std::string Out = Native("out");
    for (const char* Program : {"tool", "bin/tool", "bin/only-here"})
    {
        Write(Program, "#!/bin/sh\necho right \"$(pwd)\" > '" + Out + "'\n");
        ASSERT_EQ(chmod(Native(Program).c_str(), 0755), 0);
    }
    for (const char* Program : {"work/tool", "work/bin/tool"})
    {
        Write(Program, "#!/bin/sh\necho wrong > '" + Out + "'\n");
        ASSERT_EQ(chmod(Native(Program).c_str(), 0755), 0);
    }
    const std::filesystem::path OldWorkingFolder = std::filesystem::current_path();
    const std::string OldPath = getenv("PATH") ? getenv("PATH") : "";
    const struct FRestore
    {
        std::filesystem::path Folder;
        std::string Path;
        ~FRestore()
        {
            std::filesystem::current_path(Folder);
            setenv("PATH", Path.c_str(), 1);
        }
    } Restore{OldWorkingFolder, OldPath};
    std::filesystem::current_path(Root);

    const struct
    {
        const TCHAR* Program;
        std::string SearchPath;
    } Cases[] = {
        {TEXT("bin/tool"), OldPath},
        {TEXT("./tool"), OldPath},
        {TEXT("bin/only-here"), OldPath},
        {TEXT("bin\\only-here"), OldPath},
        {TEXT("tool"), "bin:" + OldPath},
        {TEXT("tool"), ":" + OldPath},
        {TEXT("tool"), OldPath + ":"},
    };
    for (const auto& Case : Cases)
    {
        const std::string Name = FString(Case.Program).ToUtf8() + " with PATH " + Case.SearchPath;
        setenv("PATH", Case.SearchPath.c_str(), 1);
        std::filesystem::remove(Out);
        uint32 ProcessId = 0;
        FProcHandle Handle = FPlatformProcess::CreateProc(Case.Program, TEXT(""), false, false, false, &ProcessId, 0,
                                                          *Path("work"), nullptr);
        ASSERT_TRUE(Handle.IsValid()) << Name;
        FPlatformProcess::WaitForProc(Handle);
        FPlatformProcess::CloseProc(Handle);
        EXPECT_EQ(Read("out"), "right " + Native("work") + "\n") << Name;
    }
    setenv("PATH", OldPath.c_str(), 1);
    FString Found;
    ASSERT_TRUE(FPlatformProcess::FindProgram(TEXT("bin/tool"), Found));
    EXPECT_EQ(Utf8(Found), Native("bin/tool"));
    for (const TCHAR* Missing : {TEXT("bin/missing"), TEXT("work"), TEXT("no-such-program-here")})
    {
        EXPECT_FALSE(FPlatformProcess::FindProgram(Missing, Found)) << FString(Missing).ToUtf8();
    }
}

TEST_F(Host_PlatformProcessLaunch, AppliesPriorityAndDetachment)
{
    // Priority -2 maps to nice 15 and -1 to 5. Values below the range act like the lowest step, so
    // -9 gives 15 as well.
    const struct
    {
        int32 Priority;
        bool bDetached;
        int Nice;
    } Cases[] = {{-2, false, 15}, {-1, true, 5}, {0, false, 0}, {-9, false, 15}};
    // A child inherits its parent's nice value, so the expected numbers are added to the test's
    // own value.
    const std::string OwnNice = StatField(FPlatformProcess::GetCurrentProcessId(), 19);
    const std::string OwnSession = StatField(FPlatformProcess::GetCurrentProcessId(), 6);
    for (const auto& Case : Cases)
    {
        uint32 ProcessId = 0;
        FProcHandle Handle = FPlatformProcess::CreateProc(TEXT("sleep"), TEXT("30"), Case.bDetached, true, true,
                                                          &ProcessId, Case.Priority, nullptr, nullptr);
        ASSERT_TRUE(Handle.IsValid());
        // CreateProc returns once the program runs, and the child set both before it started the program.
        EXPECT_EQ(std::stoi(StatField(ProcessId, 19)), std::stoi(OwnNice) + Case.Nice) << Case.Priority;
        const std::string Session = StatField(ProcessId, 6);
        // A process that starts a new session leads it, so the session id equals its own process
        // id. A child that is not detached stays in the session of the test.
        EXPECT_EQ(Session == std::to_string(ProcessId), Case.bDetached) << Case.Priority;
        EXPECT_EQ(Session == OwnSession, !Case.bDetached) << Case.Priority;
        FPlatformProcess::TerminateProc(Handle);
        FPlatformProcess::WaitForProc(Handle);
        FPlatformProcess::CloseProc(Handle);
    }
}

TEST_F(Host_PlatformProcessLaunch, ExploreFolderGivesTheFolderAsOneArgument)
{
    // A stand-in file browser on PATH that records its arguments.
    Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$KESTROVA_TEST_OPENED.part\"\n"
                          "mv \"$KESTROVA_TEST_OPENED.part\" \"$KESTROVA_TEST_OPENED\"\n");
    ASSERT_EQ(chmod(Native("bin/xdg-open").c_str(), 0755), 0);
    const std::string OldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (Native("bin") + ":" + OldPath).c_str(), 1);
    setenv("KESTROVA_TEST_OPENED", Native("opened").c_str(), 1);
    // The name holds spaces, a semicolon, a command substitution and quotes, so a launch through a
    // shell or the splitting of a joined command line would break it up.
    std::filesystem::create_directory(Native("my folder; $(echo x) \"q\""));

    FPlatformProcess::ExploreFolder(*Path("my folder; $(echo x) \"q\""));
    // The script writes to a ".part" file and renames it, so once the file exists it is complete.
    const bool bOpened = WaitForFile(Native("opened"));
    // PATH is restored before the assertion, because a failing ASSERT leaves the test at once and
    // later tests would inherit the changed value.
    setenv("PATH", OldPath.c_str(), 1);
    ASSERT_TRUE(bOpened);
    // The first line is the number of arguments, so "1" proves that the folder arrived as a single
    // one.
    EXPECT_EQ(Read("opened"), "1\n" + Native("my folder; $(echo x) \"q\"") + "\n");
}
