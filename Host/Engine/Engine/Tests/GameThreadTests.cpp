/*
 * Checks how work posted with AsyncTask reaches the game thread: posting puts it in a queue, and
 * the session's tick runs what is waiting there. The test thread acts as the game thread, so
 * results are read right after a tick.
 */
#include "Async/Async.h"
#include "EngineTestSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(Host_GameThread, ATaskFromAnotherThreadRunsOnTheGameThreadAtTheNextHostTick)
{
    FEngineTestSession Session;
    ASSERT_TRUE(IsInGameThread());
    // Starts as true so that the false expected later must have been written by the worker.
    std::atomic<bool> bWorkerWasGameThread{true};
    bool bRan = false;
    bool bRanOnGameThread = false;

    std::thread Worker([&]() {
        bWorkerWasGameThread = IsInGameThread();
        AsyncTask(ENamedThreads::GameThread, [&]() {
            bRan = true;
            bRanOnGameThread = IsInGameThread();
        });
    });
    // Joining first guarantees that the task has been posted, so the pending count of one does not
    // depend on timing.
    Worker.join();

    EXPECT_FALSE(bWorkerWasGameThread);
    EXPECT_FALSE(bRan);
    EXPECT_EQ(FGameThreadTaskQueue::NumPending(), 1);
    Session.Tick();
    EXPECT_TRUE(bRan);
    EXPECT_TRUE(bRanOnGameThread);
}

TEST(Host_GameThread, TasksRunInOrderAndATaskPostedByATaskWaitsForTheNextTick)
{
    FEngineTestSession Session;
    FString Order;
    AsyncTask(ENamedThreads::GameThread, [&Order]() {
        Order += TEXT("A");
        AsyncTask(ENamedThreads::GameThread, [&Order]() { Order += TEXT("C"); });
    });
    AsyncTask(ENamedThreads::GameThread, [&Order]() { Order += TEXT("B"); });

    // The first tick runs A and B; C is posted while A runs, so it stays queued until the second.
    Session.Tick();
    EXPECT_EQ(Order, TEXT("AB"));
    Session.Tick();
    EXPECT_EQ(Order, TEXT("ABC"));
}

TEST(Host_GameThread, ManyThreadsPostingLoseNoTask)
{
    FEngineTestSession Session;
    constexpr int32 NumThreads = 8;
    constexpr int32 TasksPerThread = 500;
    // A plain integer is enough because the workers only post; the increments happen inside the
    // tick, 8 * 500 = 4000 of them.
    int32 Ran = 0;
    TArray<std::thread> Workers;
    for (int32 Thread = 0; Thread < NumThreads; ++Thread)
    {
        Workers.Emplace([&Ran]() {
            for (int32 Task = 0; Task < TasksPerThread; ++Task)
            {
                AsyncTask(ENamedThreads::GameThread, [&Ran]() { ++Ran; });
            }
        });
    }
    for (std::thread& Worker : Workers)
    {
        Worker.join();
    }
    Session.Tick();
    EXPECT_EQ(Ran, NumThreads * TasksPerThread);
}

TEST(Host_GameThreadDeathTest, RunningTheTasksFromAnotherThreadIsFatal)
{
    // This style runs the test program anew for the death check instead of relying on a bare fork,
    // which matters when threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            std::thread Worker([]() { FGameThreadTaskQueue::RunPending(); });
            Worker.join();
        },
        "another thread");
}
