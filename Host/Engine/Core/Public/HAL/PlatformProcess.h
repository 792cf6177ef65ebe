#pragma once

// The platform's processes: launching programs, asking about running ones, sleeping, and where the program lives.
//
// Every child that CreateProc starts is reaped by this layer, also after CloseProc, so none lingers as a zombie:
// each call here first collects the children that have ended. Programs are started directly (fork and exec),
// never through a shell; the parameter text is split into arguments by SplitCommandLine.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"

// A launched process as its launcher holds it. Copies name the same process; CloseProc lets go of it.
struct FProcHandle
{
    FProcHandle() = default;
    explicit FProcHandle(int32 InProcessId) : ProcessId(InProcessId) {}

    bool IsValid() const { return ProcessId > 0; }
    void Reset() { ProcessId = 0; }
    int32 GetProcessId() const { return ProcessId; }

private:
    int32 ProcessId = 0;
};

struct CORE_API FPlatformProcess
{
    // Starts URL with the parameter text split by SplitCommandLine. A URL without a '/' is looked for on PATH.
    // A relative URL, and an empty or relative PATH entry, are taken from the caller's working folder at the
    // call, whatever working directory the process gets.
    // A detached process gets a session of its own. Hidden windows mean nothing here, so both hidden flags are
    // accepted and ignored. PriorityModifier runs from -2 (lowest) to 2 (highest); a priority the process may
    // not take is left as it is. A null or empty working directory keeps the caller's. The pipes are not
    // supported and must be null. An invalid handle, and OutProcessID 0, when the program cannot be started.
    static FProcHandle CreateProc(const TCHAR* URL, const TCHAR* Parms, bool bLaunchDetached, bool bLaunchHidden,
                                  bool bLaunchReallyHidden, uint32* OutProcessID, int32 PriorityModifier,
                                  const TCHAR* OptionalWorkingDirectory, void* PipeWriteChild,
                                  void* PipeReadChild = nullptr);

    static bool IsProcRunning(FProcHandle& ProcessHandle);
    static void WaitForProc(FProcHandle& ProcessHandle);
    // False while the process runs or when it is not a child of this layer.
    static bool GetProcReturnCode(FProcHandle& ProcessHandle, int32* ReturnCode);
    static void TerminateProc(FProcHandle& ProcessHandle, bool KillTree = false);
    // The process keeps running; the layer still reaps it when it ends.
    static void CloseProc(FProcHandle& ProcessHandle);

    // Whether a process with that id exists and has not ended; 0 and ids beyond the platform's range never do.
    static bool IsApplicationRunning(uint32 ProcessId);
    // The full path of the process's program; its short name where the path cannot be read; empty when there
    // is no such process.
    static FString GetApplicationName(uint32 ProcessId);
    static uint32 GetCurrentProcessId();

    // Runs the program to its end and collects its output as UTF-8 text. False when it cannot be started.
    static bool ExecProcess(const TCHAR* URL, const TCHAR* Params, int32* OutReturnCode, FString* OutStdOut,
                            FString* OutStdErr, const TCHAR* OptionalWorkingDirectory = nullptr);

    // Opens the folder in the desktop's file browser (xdg-open, the folder its one argument); does not wait.
    // Backslashes, as Windows callers write the folder, are taken as '/'.
    static void ExploreFolder(const TCHAR* FilePath);

    static void Sleep(float Seconds);

    // The folder of the running program, ending in '/'.
    static const TCHAR* BaseDir();

    // The user's folder for temporary files, ending in '/': TMPDIR when it is set, else /tmp/. Read once.
    static const TCHAR* UserTempDir();

    // Host API: the parameter rule. Arguments are separated by runs of spaces and tabs. A double quote starts
    // or ends a quoted stretch, in which spaces and tabs belong to the argument; quotes themselves are dropped,
    // so "" alone is an empty argument and a"b c"d is the one argument ab cd. \" is a literal quote and \\ a
    // literal backslash, inside quotes or not; any other backslash stands for itself, so C:\Dir\x keeps its
    // backslashes.
    static TArray<FString> SplitCommandLine(const TCHAR* Parms);

    // Host API: as ExecProcess, with the arguments given one by one.
    static bool ExecProcessArguments(const FString& Program, const TArray<FString>& Arguments,
                                     int32* OutReturnCode, FString* OutStdOut, FString* OutStdErr = nullptr);

    // Host API: the absolute path of the file URL would start: URL itself when it holds a '/', else the first
    // executable match on PATH. False when there is none.
    static bool FindProgram(const FString& URL, FString& OutPath);

    // Host API, for tests: hears the folder text of every ExploreFolder call as its caller gave it, before the
    // browser starts; an unset function stops it.
    static void SetExploreFolderObserver(TFunction<void(const FString&)> Observer);

    // Host API: moves BaseDir, for the host program and tests; an empty folder restores the program's own.
    static void SetBaseDir(const FString& Directory);
};
