/*
 * Tasks posted from any thread wait in one queue until the game thread calls RunPending, which
 * takes everything queued so far and runs it in posting order. A single mutex guards both the
 * queue and the recorded game thread id.
 */
#include "Async/TaskGraphInterfaces.h"

#include "Misc/AssertionMacros.h"

#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace
{
    struct FQueueState
    {
        std::mutex Mutex;
        std::deque<TUniqueFunction<void()>> Tasks;
        std::thread::id GameThreadId = std::this_thread::get_id();
    };

    // Built on first use so that a task posted from another library's static initialiser still finds it.
    FQueueState& GetState()
    {
        static FQueueState State;
        return State;
    }

    // The loading thread is the game thread unless the host says otherwise.
    [[maybe_unused]] const bool bGameThreadCaptured = (GetState(), true);
}

bool IsInGameThread()
{
    FQueueState& State = GetState();
    std::lock_guard<std::mutex> Lock(State.Mutex);
    return State.GameThreadId == std::this_thread::get_id();
}

void FGameThreadTaskQueue::Enqueue(TUniqueFunction<void()> Task)
{
    FQueueState& State = GetState();
    std::lock_guard<std::mutex> Lock(State.Mutex);
    State.Tasks.push_back(std::move(Task));
}

int32 FGameThreadTaskQueue::RunPending()
{
    // Checked before locking, because IsInGameThread takes the same non-recursive mutex.
    checkf(IsInGameThread(), TEXT("The game thread's tasks were run from another thread"));
    FQueueState& State = GetState();
    std::deque<TUniqueFunction<void()>> Batch;
    {
        std::lock_guard<std::mutex> Lock(State.Mutex);
        // Taking the whole queue and releasing the lock before running lets a task call Enqueue
        // without deadlocking; what it posts waits for the next call.
        Batch.swap(State.Tasks);
    }
    for (TUniqueFunction<void()>& Task : Batch)
    {
        if (Task)
        {
            Task();
        }
    }
    // Empty functions were skipped above but still count here.
    return static_cast<int32>(Batch.size());
}

int32 FGameThreadTaskQueue::NumPending()
{
    FQueueState& State = GetState();
    std::lock_guard<std::mutex> Lock(State.Mutex);
    return static_cast<int32>(State.Tasks.size());
}

void FGameThreadTaskQueue::MarkCurrentThreadAsGameThread()
{
    FQueueState& State = GetState();
    std::lock_guard<std::mutex> Lock(State.Mutex);
    State.GameThreadId = std::this_thread::get_id();
}

void FGameThreadTaskQueue::ResetForTests()
{
    FQueueState& State = GetState();
    // Declared outside the locked scope, so the dropped tasks and their captures are destroyed
    // after the mutex is released.
    std::deque<TUniqueFunction<void()>> Dropped;
    {
        std::lock_guard<std::mutex> Lock(State.Mutex);
        Dropped.swap(State.Tasks);
    }
}
