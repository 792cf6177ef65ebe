/*
 * Starts programs for scripts and looks them up again by process id, passing each call on to
 * FPlatformProcess. The id that CreateProcess hands out is the only link to the other two methods.
 */
#include "DrawerkitBPLibrary.h"

#include "HAL/PlatformProcess.h"

bool UDrawerkitBPLibrary::CreateProcess(const FString& PathToExecutable, const FString& Arguments,
                                        bool LaunchDetached, bool LaunchedHidden, bool LaunchReallyHidden,
                                        int32 PriorityModifier, bool UseWorkingDirectory,
                                        const FString& WorkingDirectory, int32& ProcessID)
{
    uint32 LaunchedId = 0;
    FProcHandle Handle = FPlatformProcess::CreateProc(*PathToExecutable, *Arguments, LaunchDetached, LaunchedHidden,
                                                      LaunchReallyHidden, &LaunchedId, PriorityModifier,
                                                      UseWorkingDirectory ? *WorkingDirectory : nullptr, nullptr);
    // A launch that writes no id leaves LaunchedId at 0 and so gives -1, which both lookups below
    // turn away.
    ProcessID = LaunchedId == 0 ? -1 : int32(LaunchedId);
    // Only the id is kept; the process runs on and the platform reaps it when it ends.
    FPlatformProcess::CloseProc(Handle);
    return true;
}

FString UDrawerkitBPLibrary::GetProcessName(int32 ProcessID)
{
    // Tested before the cast, since -1 as a uint32 would be 4294967295.
    return ProcessID > 0 ? FPlatformProcess::GetApplicationName(uint32(ProcessID)) : FString();
}

bool UDrawerkitBPLibrary::IsProcessRunning(int32 ProcessID)
{
    return ProcessID > 0 && FPlatformProcess::IsApplicationRunning(uint32(ProcessID));
}
