/*
 * Starts an external program and then polls it tick by tick until it has ended, when it broadcasts
 * Completed. The program is started in the factory call, before the node exists; Activate only
 * begins the watching. Each check either broadcasts and stops or books the next one.
 */
#include "CreateProcessWithCallback.h"

#include "DrawerkitBPLibrary.h"
#include "Engine/World.h"
#include "TimerManager.h"
#include "UObject/Package.h"

UCreateProcessWithCallback* UCreateProcessWithCallback::CreateProcessWithCallback(
    UObject* WorldContextObj, const FString& PathToExecutable, const FString& Arguments, bool LaunchDetached,
    bool LaunchedHidden, bool LaunchReallyHidden, int32 PriorityModifier, bool UseWorkingDirectory,
    const FString& WorkingDirectory)
{
    int32 ProcessID = 0;
    UDrawerkitBPLibrary::CreateProcess(PathToExecutable, Arguments, LaunchDetached, LaunchedHidden,
                                       LaunchReallyHidden, PriorityModifier, UseWorkingDirectory, WorkingDirectory,
                                       ProcessID);
    UCreateProcessWithCallback* Node = NewObject<UCreateProcessWithCallback>(GetTransientPackage());
    Node->WorldContextObject = WorldContextObj;
    Node->LaunchedProcessID = ProcessID;
    return Node;
}

void UCreateProcessWithCallback::Activate()
{
    Super::Activate();
    // An id of 0 stands for no process, so nothing is polled and Completed is not broadcast.
    if (LaunchedProcessID != 0)
    {
        ScheduleCheck();
    }
}

// The timer's callback, not a query: it returns nothing and reports the end through Completed,
// once, since that branch books no further check.
void UCreateProcessWithCallback::bIsProcessRunning()
{
    if (!UDrawerkitBPLibrary::IsProcessRunning(LaunchedProcessID))
    {
        Completed.Broadcast();
        return;
    }
    ScheduleCheck();
}

bool UCreateProcessWithCallback::ScheduleCheck()
{
    UObject* Context = WorldContextObject.Get();
    UWorld* World = Context ? Context->GetWorld() : nullptr;
    // Without a world the chain of checks ends here, with no broadcast.
    if (World == nullptr)
    {
        return false;
    }
    // The timer holds the node weakly, so a destroyed node simply stops being checked.
    World->GetTimerManager().SetTimerForNextTick(this, &UCreateProcessWithCallback::bIsProcessRunning);
    return true;
}
