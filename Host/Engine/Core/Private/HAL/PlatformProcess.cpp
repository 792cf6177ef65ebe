#include "HAL/PlatformProcess.h"

#include "ChildProcessRegistry.h"
#include "NativePath.h"
#include "ProcessSpawner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

using namespace UE::HAL::Private;

namespace
{
    // The niceness each modifier adds, lowest priority first.
    constexpr int NiceByPriority[] = {15, 5, 0, -5, -10};

    std::mutex BaseDirMutex;
    FString BaseDirText;

    std::mutex ExploreObserverMutex;
    TFunction<void(const FString&)> ExploreObserver;

    bool IsExecutableFile(const std::string& Path)
    {
        struct stat Status;
        // The regular file test is needed because a searchable directory passes the X_OK check as
        // well.
        return stat(Path.c_str(), &Status) == 0 && S_ISREG(Status.st_mode) && access(Path.c_str(), X_OK) == 0;
    }

    // Against the caller's working folder of the moment: the child changes into its own before it starts the
    // program, so a path left relative would name another file there.
    bool MakeAbsolute(const std::string& Path, std::string& OutPath)
    {
        if (!Path.empty() && Path.front() == '/')
        {
            OutPath = Path;
            return true;
        }
        char WorkingFolder[PATH_MAX];
        if (getcwd(WorkingFolder, sizeof(WorkingFolder)) == nullptr)
        {
            return false;
        }
        OutPath = Path.empty() ? std::string(WorkingFolder) : std::string(WorkingFolder) + "/" + Path;
        return true;
    }

    bool FindNativeProgram(const std::string& Url, std::string& OutPath)
    {
        if (Url.empty())
        {
            return false;
        }
        if (Url.find('/') != std::string::npos)
        {
            return MakeAbsolute(Url, OutPath) && IsExecutableFile(OutPath);
        }
        const char* SearchPath = getenv("PATH");
        const std::string Path = SearchPath ? SearchPath : "/usr/local/bin:/usr/bin:/bin";
        size_t Start = 0;
        while (Start <= Path.size())
        {
            const size_t End = Path.find(':', Start);
            const std::string Folder = Path.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
            std::string AbsoluteFolder;
            if (MakeAbsolute(Folder, AbsoluteFolder) && IsExecutableFile(AbsoluteFolder + "/" + Url))
            {
                OutPath = AbsoluteFolder + "/" + Url;
                return true;
            }
            if (End == std::string::npos)
            {
                break;
            }
            Start = End + 1;
        }
        return false;
    }

    bool MakeRequest(const FString& Url, const TArray<FString>& Arguments, FSpawnRequest& OutRequest)
    {
        const std::string NativeUrl = ToNativePath(*Url);
        if (!FindNativeProgram(NativeUrl, OutRequest.ProgramPath))
        {
            return false;
        }
        // By convention the first argument is the program name, here as the caller gave it and not
        // as PATH resolved it.
        OutRequest.Arguments.push_back(NativeUrl);
        for (const FString& Argument : Arguments)
        {
            OutRequest.Arguments.push_back(ToNativeText(*Argument));
        }
        return true;
    }

    bool IsValidProcessId(uint32 ProcessId)
    {
        // Zero and ids that would turn negative as pid_t are refused, because kill reads those as
        // process groups and not as a single process.
        return ProcessId > 0 && ProcessId <= uint32(INT_MAX);
    }

    // 'Z' (zombie) or 'X' (dead) in /proc/<id>/stat: the process has ended though its entry remains.
    bool HasEnded(uint32 ProcessId)
    {
        std::ifstream Stat("/proc/" + std::to_string(ProcessId) + "/stat");
        std::string Text;
        std::getline(Stat, Text);
        // The name in parentheses may itself contain ')' or spaces, so the last ')' is the one
        // that closes it. In "42 (a) b) S 1" that is index 8, and the state letter stands two
        // further on, at 10.
        const size_t NameEnd = Text.rfind(')');
        if (NameEnd == std::string::npos || NameEnd + 2 >= Text.size())
        {
            // A missing or unreadable entry leaves the text empty and counts as ended.
            return true;
        }
        const char State = Text[NameEnd + 2];
        return State == 'Z' || State == 'X';
    }

    // Runs the request to its end and captures both streams. False means that the pipes or the
    // process could not be made; a program that ran and failed still gives true, with its failure
    // in OutReturnCode.
    bool CollectOutput(FSpawnRequest& Request, int32* OutReturnCode, FString* OutStdOut, FString* OutStdErr)
    {
        int OutPipe[2];
        int ErrPipe[2];
        // Close-on-exec keeps these descriptors out of other programs started meanwhile. A stray
        // copy of a write end would hold back the end of file that the reading below relies on.
        if (pipe2(OutPipe, O_CLOEXEC) != 0)
        {
            return false;
        }
        if (pipe2(ErrPipe, O_CLOEXEC) != 0)
        {
            close(OutPipe[0]);
            close(OutPipe[1]);
            return false;
        }
        Request.StdOutFd = OutPipe[1];
        Request.StdErrFd = ErrPipe[1];
        Request.bNullStdIn = true;
        const int32 ProcessId = SpawnProcess(Request);
        if (ProcessId == 0)
        {
            close(OutPipe[0]);
            close(ErrPipe[0]);
            return false;
        }
        FChildProcessRegistry::Add(ProcessId);
        std::string StdOut;
        std::string StdErr;
        // Reading comes before waiting: a child that fills a pipe blocks until someone drains it,
        // so waiting first could hang both sides.
        ReadPipesToEnd(OutPipe[0], ErrPipe[0], StdOut, StdErr);
        FChildProcessRegistry::Wait(ProcessId);
        bool bEnded = false;
        // The value the caller sees if Poll supplies no exit code.
        int32 ExitCode = -1;
        FChildProcessRegistry::Poll(ProcessId, bEnded, ExitCode);
        // Release comes last, after the exit code has been fetched.
        FChildProcessRegistry::Release(ProcessId);
        if (OutReturnCode)
        {
            *OutReturnCode = ExitCode;
        }
        if (OutStdOut)
        {
            *OutStdOut = FromNativeText(StdOut);
        }
        if (OutStdErr)
        {
            *OutStdErr = FromNativeText(StdErr);
        }
        return true;
    }
}

FProcHandle FPlatformProcess::CreateProc(const TCHAR* URL, const TCHAR* Parms, bool bLaunchDetached,
                                         bool /*bLaunchHidden*/, bool /*bLaunchReallyHidden*/,
                                         uint32* OutProcessID, int32 PriorityModifier,
                                         const TCHAR* OptionalWorkingDirectory, void* PipeWriteChild,
                                         void* PipeReadChild)
{
    // Cleared up front, so each failure return leaves the caller with id 0.
    if (OutProcessID)
    {
        *OutProcessID = 0;
    }
    FSpawnRequest Request;
    // Redirecting the child through caller-supplied pipes is not supported: a non-null pipe makes
    // the launch fail instead of being ignored.
    if (URL == nullptr || PipeWriteChild != nullptr || PipeReadChild != nullptr ||
        !MakeRequest(URL, SplitCommandLine(Parms), Request))
    {
        return FProcHandle();
    }
    Request.bNewSession = bLaunchDetached;
    // Modifiers outside -2 to 2 are clamped, then shifted by 2 to index the table: -1 picks entry
    // 1, niceness 5, and 7 becomes 2 and picks entry 4, niceness -10.
    const int32 Clamped = PriorityModifier < -2 ? -2 : (PriorityModifier > 2 ? 2 : PriorityModifier);
    Request.NiceIncrement = NiceByPriority[Clamped + 2];
    if (OptionalWorkingDirectory != nullptr && *OptionalWorkingDirectory != 0)
    {
        Request.WorkingDirectory = ToNativePath(OptionalWorkingDirectory);
    }
    const int32 ProcessId = SpawnProcess(Request);
    if (ProcessId == 0)
    {
        return FProcHandle();
    }
    FChildProcessRegistry::Add(ProcessId);
    if (OutProcessID)
    {
        *OutProcessID = uint32(ProcessId);
    }
    return FProcHandle(ProcessId);
}

bool FPlatformProcess::IsProcRunning(FProcHandle& ProcessHandle)
{
    return ProcessHandle.IsValid() && IsApplicationRunning(uint32(ProcessHandle.GetProcessId()));
}

void FPlatformProcess::WaitForProc(FProcHandle& ProcessHandle)
{
    if (ProcessHandle.IsValid())
    {
        FChildProcessRegistry::Wait(ProcessHandle.GetProcessId());
    }
}

// Gives false while the process still runs, for an invalid handle and when the registry has no
// answer; ReturnCode is left untouched in those cases.
bool FPlatformProcess::GetProcReturnCode(FProcHandle& ProcessHandle, int32* ReturnCode)
{
    bool bEnded = false;
    int32 ExitCode = 0;
    if (!ProcessHandle.IsValid() || !FChildProcessRegistry::Poll(ProcessHandle.GetProcessId(), bEnded, ExitCode) ||
        !bEnded)
    {
        return false;
    }
    if (ReturnCode)
    {
        *ReturnCode = ExitCode;
    }
    return true;
}

// Sends SIGTERM, which a program may catch or ignore, and returns without waiting for the end.
void FPlatformProcess::TerminateProc(FProcHandle& ProcessHandle, bool KillTree)
{
    if (!IsProcRunning(ProcessHandle))
    {
        return;
    }
    const pid_t ProcessId = ProcessHandle.GetProcessId();
    // A detached child leads its own process group, which holds the tree it started.
    if (KillTree && getpgid(ProcessId) == ProcessId)
    {
        // A negative id addresses the whole process group. A child that does not lead a group gets
        // the signal alone, even with KillTree set.
        kill(-ProcessId, SIGTERM);
    }
    else
    {
        kill(ProcessId, SIGTERM);
    }
}

// Gives up the registry entry and resets the handle. No signal is sent here, so closing is not a
// way to stop the process.
void FPlatformProcess::CloseProc(FProcHandle& ProcessHandle)
{
    if (ProcessHandle.IsValid())
    {
        FChildProcessRegistry::Release(ProcessHandle.GetProcessId());
    }
    ProcessHandle.Reset();
}

bool FPlatformProcess::IsApplicationRunning(uint32 ProcessId)
{
    if (!IsValidProcessId(ProcessId))
    {
        return false;
    }
    bool bEnded = false;
    int32 ExitCode = 0;
    // The registry is asked first, as it can tell about children started here; other ids fall
    // through to the system checks.
    if (FChildProcessRegistry::Poll(int32(ProcessId), bEnded, ExitCode))
    {
        return !bEnded;
    }
    // Signal 0 delivers nothing and only probes the id. EPERM means that the process exists but
    // may not be signalled by this one.
    if (kill(pid_t(ProcessId), 0) != 0 && errno != EPERM)
    {
        return false;
    }
    return !HasEnded(ProcessId);
}

// Gives the full path of the executable if its link can be read, otherwise the short name from
// comm.
FString FPlatformProcess::GetApplicationName(uint32 ProcessId)
{
    if (!IsApplicationRunning(ProcessId))
    {
        return FString();
    }
    const std::string Folder = "/proc/" + std::to_string(ProcessId);
    char Target[PATH_MAX];
    const ssize_t Length = readlink((Folder + "/exe").c_str(), Target, sizeof(Target));
    if (Length > 0)
    {
        // readlink writes no terminator, so the length has to bound the text.
        return FromNativeText(std::string_view(Target, size_t(Length)));
    }
    std::ifstream Comm(Folder + "/comm");
    std::string Name;
    std::getline(Comm, Name);
    return FromNativeText(Name);
}

uint32 FPlatformProcess::GetCurrentProcessId()
{
    return uint32(getpid());
}

bool FPlatformProcess::ExecProcess(const TCHAR* URL, const TCHAR* Params, int32* OutReturnCode, FString* OutStdOut,
                                   FString* OutStdErr, const TCHAR* OptionalWorkingDirectory)
{
    FSpawnRequest Request;
    if (URL == nullptr || !MakeRequest(URL, SplitCommandLine(Params), Request))
    {
        return false;
    }
    if (OptionalWorkingDirectory != nullptr && *OptionalWorkingDirectory != 0)
    {
        Request.WorkingDirectory = ToNativePath(OptionalWorkingDirectory);
    }
    return CollectOutput(Request, OutReturnCode, OutStdOut, OutStdErr);
}

// Arguments are passed on one by one without splitting, so spaces and quotes inside them reach the
// program unchanged.
bool FPlatformProcess::ExecProcessArguments(const FString& Program, const TArray<FString>& Arguments,
                                            int32* OutReturnCode, FString* OutStdOut, FString* OutStdErr)
{
    FSpawnRequest Request;
    return MakeRequest(Program, Arguments, Request) && CollectOutput(Request, OutReturnCode, OutStdOut, OutStdErr);
}

void FPlatformProcess::ExploreFolder(const TCHAR* FilePath)
{
    if (FilePath == nullptr)
    {
        return;
    }
    {
        std::lock_guard Lock(ExploreObserverMutex);
        if (ExploreObserver)
        {
            ExploreObserver(FString(FilePath));
        }
    }
    FSpawnRequest Request;
    if (!MakeRequest(TEXT("xdg-open"), {FromNativeText(ToNativePath(FilePath))}, Request))
    {
        return;
    }
    Request.bNullStdIn = true;
    const int32 ProcessId = SpawnProcess(Request);
    if (ProcessId != 0)
    {
        FChildProcessRegistry::Add(ProcessId);
        FChildProcessRegistry::Release(ProcessId);
    }
}

const TCHAR* FPlatformProcess::BaseDir()
{
    // The text only changes through SetBaseDir, so the pointer handed out stays valid until then.
    std::lock_guard Lock(BaseDirMutex);
    if (BaseDirText.IsEmpty())
    {
        char Executable[PATH_MAX];
        const ssize_t Length = readlink("/proc/self/exe", Executable, sizeof(Executable));
        const std::string Path = Length > 0 ? std::string(Executable, size_t(Length)) : std::string("./");
        // Keeps the text up to and including the last slash: "/opt/app/bin/game" becomes
        // "/opt/app/bin/". The fallback "./" passes through unchanged.
        BaseDirText = FromNativeText(Path.substr(0, Path.rfind('/') + 1));
    }
    return *BaseDirText;
}

const TCHAR* FPlatformProcess::UserTempDir()
{
    // Worked out once, on the first call, so later changes to TMPDIR have no effect. The static
    // string also keeps the returned pointer valid.
    static const FString Folder = [] {
        const char* const FromEnvironment = getenv("TMPDIR");
        FString Text = FromNativeText(FromEnvironment != nullptr && *FromEnvironment != 0 ? FromEnvironment : "/tmp");
        if (!Text.EndsWith(TEXT("/")))
        {
            Text += TEXT("/");
        }
        return Text;
    }();
    return *Folder;
}

void FPlatformProcess::SetExploreFolderObserver(TFunction<void(const FString&)> Observer)
{
    std::lock_guard Lock(ExploreObserverMutex);
    ExploreObserver = MoveTemp(Observer);
}

void FPlatformProcess::SetBaseDir(const FString& Directory)
{
    std::lock_guard Lock(BaseDirMutex);
    // Setting an empty directory makes the next BaseDir call derive the text from the executable
    // again.
    BaseDirText = Directory;
    if (!BaseDirText.IsEmpty() && !BaseDirText.EndsWith(TEXT("/")))
    {
        BaseDirText += TEXT("/");
    }
}

// OutPath is written only on success.
bool FPlatformProcess::FindProgram(const FString& URL, FString& OutPath)
{
    std::string Found;
    if (!FindNativeProgram(ToNativePath(*URL), Found))
    {
        return false;
    }
    OutPath = FromNativeText(Found);
    return true;
}
