/*
 * Runs an FRunnable on a POSIX thread of its own and manages that thread from creation to joining.
 * Create builds the object and starts the thread, whose entry point publishes its kernel id, sets
 * its name and niceness, and then drives the runnable's Init, Run and Exit. Creator and new thread
 * meet through the mutex and condition variable in the shared state, which Suspend uses for
 * pausing as well. Kill asks the runnable to stop, wakes a paused thread and can join it; the
 * destructor does the same unless the thread was already joined or never started.
 */
#include "HAL/RunnableThread.h"

#include "Containers/StringConv.h"
#include "HAL/Runnable.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace
{
    // Stays null on threads not started here, such as the main one. Suspend and WaitForCompletion
    // compare it with this to tell whether the thread is calling on itself.
    thread_local FRunnableThread* CurrentRunnableThread = nullptr;

    // Nice values for the engine's priorities; lower runs sooner.
    int NiceValueOf(EThreadPriority Priority)
    {
        switch (Priority)
        {
        case TPri_TimeCritical: return -10;
        case TPri_Highest: return -5;
        case TPri_AboveNormal: return -2;
        case TPri_SlightlyBelowNormal: return 2;
        case TPri_BelowNormal: return 5;
        case TPri_Lowest: return 10;
        default: return 0;
        }
    }
}

struct FRunnableThread::FState
{
    pthread_t Handle{};
    std::mutex Mutex;
    std::condition_variable Changed;
    bool bStarted = false;
    uint32 OsThreadId = 0;
    // Remembers a resume that comes before the pause, so that the next Suspend(true) returns at
    // once. Several early resumes count as one.
    bool bResumePending = false;
    // Held while joining, so that two waiters never join twice.
    std::mutex JoinMutex;
    // Also set when no thread could be created, so that the destructor does not join a handle that
    // names no thread.
    bool bJoined = false;
};

// Returns null for a null runnable or when no thread could be started. Otherwise the thread is
// already running, and may even have finished, when the caller gets the object.
FRunnableThread* FRunnableThread::Create(FRunnable* InRunnable, const TCHAR* ThreadName, uint32 InStackSize,
                                         EThreadPriority InThreadPri, uint64 InThreadAffinityMask,
                                         EThreadCreateFlags /*InCreateFlags*/)
{
    if (InRunnable == nullptr)
    {
        return nullptr;
    }
    FRunnableThread* Thread = new FRunnableThread(InRunnable, ThreadName, InThreadPri);
    if (!Thread->Start(InStackSize, InThreadAffinityMask))
    {
        delete Thread;
        return nullptr;
    }
    return Thread;
}

FRunnableThread* FRunnableThread::GetRunnableThread()
{
    return CurrentRunnableThread;
}

FRunnableThread::FRunnableThread(FRunnable* InRunnable, const TCHAR* InThreadName, EThreadPriority InThreadPriority)
    : Runnable(InRunnable), ThreadName(InThreadName ? InThreadName : TEXT("")), ThreadPriority(InThreadPriority),
      State(new FState)
{
}

FRunnableThread::~FRunnableThread()
{
    // A thread that never started has nothing to stop.
    if (!State->bJoined)
    {
        Kill(true);
    }
    delete State;
}

bool FRunnableThread::Start(uint32 StackSize, uint64 AffinityMask)
{
    pthread_attr_t Attributes;
    pthread_attr_init(&Attributes);
    if (StackSize > 0)
    {
        pthread_attr_setstacksize(&Attributes, StackSize < PTHREAD_STACK_MIN ? PTHREAD_STACK_MIN : StackSize);
    }
    int Result = pthread_create(&State->Handle, &Attributes, &FRunnableThread::ThreadMain, this);
    pthread_attr_destroy(&Attributes);
    if (Result == EINVAL && StackSize > 0)
    {
        // A stack too small for the thread-local storage of every loaded library (sanitizers add a lot) is
        // refused; the platform's default size is taken instead.
        Result = pthread_create(&State->Handle, nullptr, &FRunnableThread::ThreadMain, this);
    }
    if (Result != 0)
    {
        State->bJoined = true;
        return false;
    }

    // The thread's id is known once it runs; it goes on into its work without waiting for this side.
    std::unique_lock<std::mutex> Lock(State->Mutex);
    // Create must not return before the id is known, because setpriority with id 0 would act on
    // the calling thread. The predicate covers a thread that reports before this wait begins.
    State->Changed.wait(Lock, [this] { return State->bStarted; });
    ThreadID = State->OsThreadId;
    Lock.unlock();

    if (AffinityMask != NoAffinityMask)
    {
        cpu_set_t Cpus;
        CPU_ZERO(&Cpus);
        // Bit n stands for CPU n: a mask of 5 (binary 101) allows CPUs 0 and 2.
        for (int Cpu = 0; Cpu < 64 && Cpu < CPU_SETSIZE; ++Cpu)
        {
            if (AffinityMask & (uint64(1) << Cpu))
            {
                CPU_SET(Cpu, &Cpus);
            }
        }
        pthread_setaffinity_np(State->Handle, sizeof(Cpus), &Cpus);
    }
    return true;
}

void* FRunnableThread::ThreadMain(void* Argument)
{
    FRunnableThread* const Self = static_cast<FRunnableThread*>(Argument);
    CurrentRunnableThread = Self;

    // The platform keeps 15 bytes of a thread's name.
    char OsName[16] = {};
    // The last byte of the zeroed buffer is not written, so the name stays terminated. An uncut
    // longer name would be refused by pthread_setname_np.
    std::strncpy(OsName, StringCast<ANSICHAR>(*Self->ThreadName).Get(), sizeof(OsName) - 1);
    pthread_setname_np(pthread_self(), OsName);

    {
        std::lock_guard<std::mutex> Lock(Self->State->Mutex);
        Self->State->OsThreadId = uint32(syscall(SYS_gettid));
        Self->State->bStarted = true;
    }
    Self->State->Changed.notify_all();
    // On Linux niceness belongs to the single thread, hence the kernel id. Negative values need a
    // privilege; without it the call fails and the niceness stays as it was.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), NiceValueOf(Self->ThreadPriority));

    // When Init returns false, both Run and Exit are skipped.
    if (Self->Runnable->Init())
    {
        Self->Runnable->Run();
        Self->Runnable->Exit();
    }
    return nullptr;
}

void FRunnableThread::SetThreadPriority(EThreadPriority NewPriority)
{
    ThreadPriority = NewPriority;
    setpriority(PRIO_PROCESS, id_t(ThreadID), NiceValueOf(NewPriority));
}

// A thread can pause only itself: Suspend(true) from another thread does nothing, while
// Suspend(false) works from anywhere.
void FRunnableThread::Suspend(bool bShouldPause)
{
    std::unique_lock<std::mutex> Lock(State->Mutex);
    if (!bShouldPause)
    {
        State->bResumePending = true;
        State->Changed.notify_all();
        return;
    }
    if (CurrentRunnableThread != this)
    {
        return;
    }
    State->Changed.wait(Lock, [this] { return State->bResumePending; });
    // Using up the resume makes the next pause block again.
    State->bResumePending = false;
}

bool FRunnableThread::Kill(bool bShouldWait)
{
    // Stop comes before the resume, so that a paused thread finds the request when it wakes.
    // Without the resume, the join could wait forever.
    Runnable->Stop();
    Suspend(false);
    if (bShouldWait)
    {
        WaitForCompletion();
    }
    return true;
}

void FRunnableThread::WaitForCompletion()
{
    // A thread cannot wait for its own end.
    if (CurrentRunnableThread == this)
    {
        return;
    }
    std::lock_guard<std::mutex> Lock(State->JoinMutex);
    // A second waiter is held at JoinMutex until the first join is done, then finds the flag set
    // and returns.
    if (!State->bJoined)
    {
        pthread_join(State->Handle, nullptr);
        State->bJoined = true;
    }
}
