#pragma once

// A real operating-system thread that runs one FRunnable: Init, Run when Init succeeded, then Exit.
//
// Suspension is cooperative: a thread can only suspend itself (Suspend(true) on its own FRunnableThread), and it
// then sleeps until another thread calls Suspend(false). A resume is remembered until the thread next suspends,
// so a wake-up given just before the thread goes to sleep is never lost; several resumes before one suspend count
// as one. Suspend(true) from any other thread does nothing: the host never stops a thread at an arbitrary point,
// where it might hold a lock.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class FRunnable;

enum EThreadPriority
{
    TPri_Normal,
    TPri_AboveNormal,
    TPri_BelowNormal,
    TPri_Highest,
    TPri_Lowest,
    TPri_SlightlyBelowNormal,
    TPri_TimeCritical,
    TPri_Num,
};

enum class EThreadCreateFlags : int8
{
    None = 0,
    SMTExclusive = (1 << 0),
};

class CORE_API FRunnableThread
{
public:
    // Every core may run the thread.
    static constexpr uint64 NoAffinityMask = ~uint64(0);

    // Starts the thread at once; it may reach Run before this returns. Null when the runnable is null or the
    // platform refuses a thread. A stack size of 0 takes the platform's default. Priorities above normal need a
    // privilege the process may lack; the thread then keeps normal priority.
    static FRunnableThread* Create(FRunnable* InRunnable, const TCHAR* ThreadName, uint32 InStackSize = 0,
                                   EThreadPriority InThreadPri = TPri_Normal,
                                   uint64 InThreadAffinityMask = NoAffinityMask,
                                   EThreadCreateFlags InCreateFlags = EThreadCreateFlags::None);

    // The FRunnableThread running the calling code; null on threads it did not start.
    static FRunnableThread* GetRunnableThread();

    // Kills the thread and waits for it.
    virtual ~FRunnableThread();

    FRunnableThread(const FRunnableThread&) = delete;
    FRunnableThread& operator=(const FRunnableThread&) = delete;

    void SetThreadPriority(EThreadPriority NewPriority);
    void Suspend(bool bShouldPause = true);
    // Asks the runnable to stop (its Stop), resumes the thread should it be suspended, and with bShouldWait waits
    // until it has ended. Always true.
    bool Kill(bool bShouldWait = true);
    void WaitForCompletion();

    uint32 GetThreadID() const { return ThreadID; }
    const FString& GetThreadName() const { return ThreadName; }
    EThreadPriority GetThreadPriority() const { return ThreadPriority; }

private:
    struct FState;

    FRunnableThread(FRunnable* InRunnable, const TCHAR* InThreadName, EThreadPriority InThreadPriority);
    bool Start(uint32 StackSize, uint64 AffinityMask);
    static void* ThreadMain(void* Argument);

    FRunnable* Runnable;
    FString ThreadName;
    EThreadPriority ThreadPriority;
    uint32 ThreadID = 0;
    FState* State;
};
