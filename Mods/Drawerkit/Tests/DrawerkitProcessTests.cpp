#include "TempFolderTest.h"

#include "CreateProcessWithCallback.h"
#include "DrawerkitBPLibrary.h"
#include "DrawerkitCompletionCounter.h"
#include "Engine/World.h"
#include "HAL/PlatformProcess.h"
#include "KestrovaTestSession.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
    int32 CountOwnThreads()
    {
        const std::filesystem::directory_iterator Tasks("/proc/self/task");
        return int32(std::distance(std::filesystem::begin(Tasks), std::filesystem::end(Tasks)));
    }

    // The process's state letter in /proc/<id>/stat ('Z' for a zombie); 0 once the process table has forgotten it.
    char ProcessState(int32 ProcessID)
    {
        std::ifstream Stat("/proc/" + std::to_string(ProcessID) + "/stat");
        std::string Text;
        std::getline(Stat, Text);
        const size_t NameEnd = Text.rfind(')');
        return NameEnd == std::string::npos || NameEnd + 2 >= Text.size() ? 0 : Text[NameEnd + 2];
    }

    bool WaitUntilReaped(int32 ProcessID)
    {
        for (int32 Attempt = 0; Attempt < 2000; ++Attempt)
        {
            if (ProcessState(ProcessID) == 0)
            {
                return true;
            }
            FPlatformProcess::Sleep(0.005f);
        }
        return false;
    }

    // Bounded, so a program that never ends fails the test instead of hanging it.
    bool WaitUntilEnded(int32 ProcessID)
    {
        // 2000 polls with 5 ms of sleep between them give a program about ten seconds. An id of -1
        // counts as not running, so a failed launch returns true on the first poll.
        for (int32 Attempt = 0; Attempt < 2000; ++Attempt)
        {
            if (!UDrawerkitBPLibrary::IsProcessRunning(ProcessID))
            {
                return true;
            }
            FPlatformProcess::Sleep(0.005f);
        }
        return false;
    }
}

class Drawerkit_Processes : public FTempFolderTest
{
};

TEST_F(Drawerkit_Processes, ALaunchReportsTheProcessOrMinusOne)
{
    // Starts at 0 so that the -1 expected below must have been written by the call. The call still
    // returns true for a missing program, so the id is what tells a failed launch from a good one.
    int32 ProcessID = 0;
    EXPECT_TRUE(UDrawerkitBPLibrary::CreateProcess(TEXT("/no/such/program"), TEXT(""), false, false, false, 0, false,
                                                   FString(), ProcessID));
    EXPECT_EQ(ProcessID, -1);
    const int32 NeverRunning[] = {-1, 0, INT32_MIN};
    for (const int32 Id : NeverRunning)
    {
        EXPECT_FALSE(UDrawerkitBPLibrary::IsProcessRunning(Id)) << Id;
        EXPECT_TRUE(UDrawerkitBPLibrary::GetProcessName(Id).IsEmpty()) << Id;
    }

    ASSERT_TRUE(UDrawerkitBPLibrary::CreateProcess(TEXT("sleep"), TEXT("5"), false, true, true, 0, false, FString(),
                                                   ProcessID));
    ASSERT_GT(ProcessID, 0);
    EXPECT_TRUE(UDrawerkitBPLibrary::IsProcessRunning(ProcessID));
    EXPECT_TRUE(Utf8(UDrawerkitBPLibrary::GetProcessName(ProcessID)).ends_with("/sleep"));
    // The signal only asks the process to end, so its end has to be waited for. Without it the
    // sleep would run its full 5 seconds.
    kill(ProcessID, SIGTERM);
    EXPECT_TRUE(WaitUntilEnded(ProcessID));
}

TEST_F(Drawerkit_Processes, TheWorkingFolderIsUsedOnlyWhenAsked)
{
    std::filesystem::create_directory(Native("work"));
    const std::string Here = std::filesystem::current_path();
    const struct
    {
        bool bUse;
        std::string Expected;
    } Cases[] = {{true, Native("work")}, {false, Here}};
    for (const auto& Case : Cases)
    {
        // The double quotes keep the whole script as one argument to -c, and the single quotes
        // keep a path with spaces in one piece for the shell.
        const FString Arguments = TEXT("-c \"pwd > '") + Path("out") + TEXT("'\"");
        int32 ProcessID = 0;
        // Both cases pass the work folder, so the false case proves that the flag, not an empty
        // path, leaves the program in the test's own folder.
        ASSERT_TRUE(UDrawerkitBPLibrary::CreateProcess(TEXT("/bin/sh"), Arguments, false, false, false, 0, Case.bUse,
                                                       Path("work"), ProcessID));
        ASSERT_TRUE(WaitUntilEnded(ProcessID));
        EXPECT_EQ(Read("out"), Case.Expected + "\n") << Case.bUse;
    }
}

TEST_F(Drawerkit_Processes, ARelativeProgramIsTheOneBesideTheGameNotInTheWorkingFolder)
{
    Write("bin/tool", "#!/bin/sh\necho right \"$(pwd)\" > '" + Native("out") + "'\n");
    Write("work/bin/tool", "#!/bin/sh\necho wrong > '" + Native("out") + "'\n");
    for (const char* Program : {"bin/tool", "work/bin/tool"})
    {
        ASSERT_EQ(chmod(Native(Program).c_str(), 0755), 0);
    }
    const std::filesystem::path OldWorkingFolder = std::filesystem::current_path();
    std::filesystem::current_path(Root);
    int32 ProcessID = 0;
    UDrawerkitBPLibrary::CreateProcess(TEXT("bin/tool"), FString(), false, false, false, 0, true, Path("work"),
                                       ProcessID);
    std::filesystem::current_path(OldWorkingFolder);
    ASSERT_GT(ProcessID, 0);
    ASSERT_TRUE(WaitUntilEnded(ProcessID));
    EXPECT_EQ(Read("out"), "right " + Native("work") + "\n");
}

TEST_F(Drawerkit_Processes, RunningProgramsHoldNoThreadEachAndAreReapedWhenTheyEnd)
{
    // A child of the test's own, ended and waiting for the test: nobody else may collect it.
    const pid_t Own = fork();
    if (Own == 0)
    {
        _exit(7);
    }
    ASSERT_GT(Own, 0);
    for (int32 Attempt = 0; Attempt < 2000 && ProcessState(Own) != 'Z'; ++Attempt)
    {
        FPlatformProcess::Sleep(0.005f);
    }

    // Ended by their ids also when the test fails half-way.
    struct FEndAll
    {
        TArray<int32> Ids;
        ~FEndAll()
        {
            for (const int32 ProcessID : Ids)
            {
                kill(ProcessID, SIGTERM);
            }
        }
    } Launched;
    // The first launch may start what watches all of them.
    int32 First = 0;
    UDrawerkitBPLibrary::CreateProcess(TEXT("sleep"), TEXT("60"), false, false, false, 0, false, FString(), First);
    ASSERT_GT(First, 0);
    Launched.Ids.Add(First);
    const int32 ThreadsBefore = CountOwnThreads();
    for (int32 Index = 0; Index < 40; ++Index)
    {
        int32 ProcessID = 0;
        UDrawerkitBPLibrary::CreateProcess(TEXT("sleep"), TEXT("60"), false, false, false, 0, false, FString(),
                                           ProcessID);
        ASSERT_GT(ProcessID, 0);
        Launched.Ids.Add(ProcessID);
    }
    std::filesystem::create_directory(Native("folder"));
    // A stand-in file browser that notes its id and stays open.
    Write("bin/xdg-open", "#!/bin/sh\necho $$ >> '" + Native("browsers") + "'\nexec sleep 60\n");
    ASSERT_EQ(chmod(Native("bin/xdg-open").c_str(), 0755), 0);
    const std::string OldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (Native("bin") + ":" + OldPath).c_str(), 1);
    for (int32 Index = 0; Index < 10; ++Index)
    {
        UDrawerkitBPLibrary::OpenDirectory(Path("folder"));
    }
    setenv("PATH", OldPath.c_str(), 1);
    for (int32 Attempt = 0; Attempt < 2000 && std::ranges::count(Read("browsers"), '\n') < 10; ++Attempt)
    {
        FPlatformProcess::Sleep(0.005f);
    }
    std::istringstream Browsers(Read("browsers"));
    for (int32 ProcessID = 0; Browsers >> ProcessID;)
    {
        Launched.Ids.Add(ProcessID);
    }
    ASSERT_EQ(Launched.Ids.Num(), 51);
    EXPECT_LE(CountOwnThreads(), ThreadsBefore);

    for (const int32 ProcessID : Launched.Ids)
    {
        kill(ProcessID, SIGTERM);
    }
    for (const int32 ProcessID : Launched.Ids)
    {
        EXPECT_TRUE(WaitUntilReaped(ProcessID)) << ProcessID << " left in state " << ProcessState(ProcessID);
    }
    // Their ids may belong to other processes from now on.
    Launched.Ids.Empty();

    int Status = 0;
    EXPECT_EQ(waitpid(Own, &Status, WNOHANG), Own);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 7);
}

class Drawerkit_ProcessNode : public FTempFolderTest
{
protected:
    void SetUp() override
    {
        FTempFolderTest::SetUp();
        Session = std::make_unique<FKestrovaTestSession>(TArray<FName>{TEXT("Drawerkit")});
        Counter = NewObject<UDrawerkitCompletionCounter>();
        // The fixture is not a UObject, so its raw pointer does not keep the counter from garbage
        // collection. The root set does, until TearDown.
        Counter->AddToRoot();
    }

    void TearDown() override
    {
        Counter->RemoveFromRoot();
        Session.reset();
        FTempFolderTest::TearDown();
    }

    UCreateProcessWithCallback* Launch(UObject* Context, const FString& Program, const FString& Arguments)
    {
        UCreateProcessWithCallback* Node = UCreateProcessWithCallback::CreateProcessWithCallback(
            Context, Program, Arguments, false, false, false, 0, false, FString());
        // Rooted for the same reason as the counter. Each test has to take its node out of the
        // root set when it is done.
        Node->AddToRoot();
        Node->Completed.AddDynamic(Counter, &UDrawerkitCompletionCounter::OnCompleted);
        return Node;
    }

    std::unique_ptr<FKestrovaTestSession> Session;
    UDrawerkitCompletionCounter* Counter = nullptr;
};

TEST_F(Drawerkit_ProcessNode, CompletesOnceOnTheFirstTickAfterTheProgramEnds)
{
    const std::string Release = Native("release");
    // The shell loops until the release file exists, so the test decides when the program ends and
    // can tick while it is surely still running.
    const FString Arguments =
        FString(TEXT("-c \"while [ ! -e '")) + Path("release") + TEXT("' ]; do sleep 0.01; done\"");
    UCreateProcessWithCallback* Node = Launch(Session->World, TEXT("/bin/sh"), Arguments);
    ASSERT_GT(Node->LaunchedProcessID, 0);
    Node->Activate();
    for (int32 Tick = 0; Tick < 5; ++Tick)
    {
        Session->Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(Counter->Count, 0);
    Write("release", "");
    ASSERT_TRUE(WaitUntilEnded(Node->LaunchedProcessID));
    Session->Tick(1.0f / 60.0f);
    EXPECT_EQ(Counter->Count, 1);
    for (int32 Tick = 0; Tick < 5; ++Tick)
    {
        Session->Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(Counter->Count, 1);
    Node->RemoveFromRoot();
}

TEST_F(Drawerkit_ProcessNode, AProgramThatEndsAtOnceCompletesOnTheFirstTick)
{
    const TCHAR* Programs[] = {TEXT("true"), TEXT("/no/such/program")};
    for (const TCHAR* Program : Programs)
    {
        // The counter is shared by both passes, so the count of the first would spoil the check of
        // the second.
        Counter->Count = 0;
        UCreateProcessWithCallback* Node = Launch(Session->World, Program, FString());
        // The missing program has no process to wait for, yet its node must still complete, just
        // as the one for true does.
        ASSERT_TRUE(WaitUntilEnded(Node->LaunchedProcessID));
        Node->Activate();
        EXPECT_EQ(Counter->Count, 0) << FString(Program).ToUtf8();
        Session->Tick(1.0f / 60.0f);
        EXPECT_EQ(Counter->Count, 1) << FString(Program).ToUtf8();
        Node->RemoveFromRoot();
    }
}

TEST_F(Drawerkit_ProcessNode, ANodeWithoutAWorldNeverCompletes)
{
    // Covers both no context at all and a live object that was created outside any world.
    UObject* const Contexts[] = {nullptr, Counter};
    for (UObject* Context : Contexts)
    {
        UCreateProcessWithCallback* Node = Launch(Context, TEXT("true"), FString());
        ASSERT_TRUE(WaitUntilEnded(Node->LaunchedProcessID));
        Node->Activate();
        for (int32 Tick = 0; Tick < 5; ++Tick)
        {
            Session->Tick(1.0f / 60.0f);
        }
        EXPECT_EQ(Counter->Count, 0);
        Node->RemoveFromRoot();
    }
}
