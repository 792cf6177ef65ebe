#include "Async/Async.h"

void AsyncTask(ENamedThreads::Type, TUniqueFunction<void()> Function)
{
    // The game thread is the host's only named thread.
    FGameThreadTaskQueue::Enqueue(MoveTemp(Function));
}
