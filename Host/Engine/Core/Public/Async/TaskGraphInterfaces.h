#pragma once

// The game thread and its task queue. Work posted to the game thread from any thread waits in one process-wide
// queue until the host tick runs it, before the worlds' timers and ticks.

#include "CoreTypes.h"
#include "Templates/Function.h"

namespace ENamedThreads
{
    // The host has a single named thread; other threads are the modules' own.
    enum Type : int32
    {
        GameThread = 0,
    };
}

// True on the thread that ticks the worlds.
CORE_API bool IsInGameThread();

// Host API: the queue behind AsyncTask(ENamedThreads::GameThread, ...).
class CORE_API FGameThreadTaskQueue
{
public:
    // Any thread. Tasks run in the order they were queued.
    static void Enqueue(TUniqueFunction<void()> Task);

    // Game thread only. Runs the tasks queued before this call; a task queued while they run waits for the
    // next call, so a task that re-posts itself runs once per host tick. Returns how many ran.
    static int32 RunPending();

    static int32 NumPending();

    // The calling thread becomes the game thread. Until a thread claims it, the thread that loaded Core is it.
    static void MarkCurrentThreadAsGameThread();

    // Drops every queued task without running it.
    static void ResetForTests();
};
