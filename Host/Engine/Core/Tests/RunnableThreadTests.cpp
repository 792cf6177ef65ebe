/*
 * Tests threads made through FRunnableThread, and the FEvent objects used to coordinate them, on a
 * pthread platform. The runnables live on the test's stack and record what happened to them, so a
 * test deletes its thread before its runnable goes out of scope. Three tests centre on Suspend:
 * called with true by the thread itself it blocks, and called with false from another thread it
 * releases the sleeper, even when the release comes first. The event tests need no runnable and
 * compare automatic with manual reset.
 */
#include "HAL/Event.h"
#include "HAL/Runnable.h"
#include "HAL/RunnableThread.h"
#include "HAL/ThreadSafeBool.h"
#include "Misc/Timespan.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{
    // Each call is recorded with the thread it ran on.
    class FRecordingRunnable : public FRunnable
    {
    public:
        explicit FRecordingRunnable(bool bInInitResult = true) : bInitResult(bInInitResult) {}

        bool Init() override
        {
            // The kernel's thread id, taken on the new thread, is what the test compares with
            // GetThreadID.
            InitThread = uint32(syscall(SYS_gettid));
            SeenThread = FRunnableThread::GetRunnableThread();
            char Name[16] = {};
            pthread_getname_np(pthread_self(), Name, sizeof(Name));
            OsName = Name;
            return bInitResult;
        }
        uint32 Run() override
        {
            bRan = true;
            return 0;
        }
        void Exit() override { bExited = true; }

        const bool bInitResult;
        std::atomic<uint32> InitThread{0};
        std::atomic<FRunnableThread*> SeenThread{nullptr};
        // Not atomic: it is written in Init on the new thread and read by the test only after
        // WaitForCompletion.
        std::string OsName;
        FThreadSafeBool bRan;
        FThreadSafeBool bExited;
    };

    // Suspends itself until asked to stop; counts its wake-ups.
    class FSleeperRunnable : public FRunnable
    {
    public:
        uint32 Run() override
        {
            Started->Trigger();
            // The flag is read again after each wake-up, so a stop request must set it before the
            // thread is released. The other way round, the loop could see false and suspend again.
            while (!bStop)
            {
                FRunnableThread::GetRunnableThread()->Suspend(true);
                ++WakeUps;
            }
            return 0;
        }
        void Stop() override { bStop = true; }

        FEventRef Started;
        FThreadSafeBool bStop;
        std::atomic<int32> WakeUps{0};
    };
}

TEST(Host_Runnable, RunsInitRunAndExitOnANewNamedThread)
{
    FRecordingRunnable Runnable;
    // Under the sanitizers this stack is too small for the thread-local storage, and the default is taken.
    FRunnableThread* Thread =
        FRunnableThread::Create(&Runnable, TEXT("QuaylinkTestWorkerWithALongName"), 64 * 1024, TPri_BelowNormal);
    ASSERT_NE(Thread, nullptr);
    Thread->WaitForCompletion();

    EXPECT_TRUE(Runnable.bRan);
    EXPECT_TRUE(Runnable.bExited);
    EXPECT_EQ(Runnable.SeenThread.load(), Thread);
    EXPECT_EQ(Runnable.InitThread.load(), Thread->GetThreadID());
    EXPECT_NE(Thread->GetThreadID(), uint32(syscall(SYS_gettid)));
    EXPECT_EQ(Thread->GetThreadName(), FString(TEXT("QuaylinkTestWorkerWithALongName")));
    EXPECT_EQ(Runnable.OsName, "QuaylinkTestWor") << "the platform keeps 15 bytes of the name";
    EXPECT_EQ(Thread->GetThreadPriority(), TPri_BelowNormal);
    // The test's own thread was not created through FRunnableThread, so the lookup gives null
    // here.
    EXPECT_EQ(FRunnableThread::GetRunnableThread(), nullptr);
    delete Thread;
}

TEST(Host_Runnable, SkipsRunAndExitWhenInitFailsAndRefusesANullRunnable)
{
    FRecordingRunnable Runnable(false);
    FRunnableThread* Thread = FRunnableThread::Create(&Runnable, TEXT("Refused"));
    // A failing Init is not reported through Create: the caller still gets a thread object, and
    // still has to delete it.
    ASSERT_NE(Thread, nullptr);
    Thread->WaitForCompletion();
    EXPECT_FALSE(Runnable.bRan);
    EXPECT_FALSE(Runnable.bExited);
    delete Thread;

    EXPECT_EQ(FRunnableThread::Create(nullptr, TEXT("Nothing")), nullptr);
}

TEST(Host_Runnable, AResumeGivenBeforeTheThreadSuspendsIsKept)
{
    class FLateSleeper : public FRunnable
    {
    public:
        uint32 Run() override
        {
            // Holds the thread back until both resumes have been given, so that its Suspend surely
            // comes after them.
            Go->Wait();
            FRunnableThread::GetRunnableThread()->Suspend(true);
            Done->Trigger();
            return 0;
        }
        FEventRef Go;
        FEventRef Done;
    } Runnable;

    FRunnableThread* Thread = FRunnableThread::Create(&Runnable, TEXT("LateSleeper"));
    ASSERT_NE(Thread, nullptr);
    Thread->Suspend(false);
    // Two resumes precede a single suspend. The test asks only that one of them is kept, not that
    // they are counted.
    Thread->Suspend(false);
    Runnable.Go->Trigger();
    EXPECT_TRUE(Runnable.Done->Wait(FTimespan::FromSeconds(10.0))) << "the early resume was lost";
    delete Thread;
}

TEST(Host_Runnable, OnlyTheThreadItselfCanSuspendItAndKillWakesIt)
{
    FSleeperRunnable Runnable;
    FRunnableThread* Thread = FRunnableThread::Create(&Runnable, TEXT("Sleeper"));
    ASSERT_NE(Thread, nullptr);
    ASSERT_TRUE(Runnable.Started->Wait(FTimespan::FromSeconds(10.0)));

    // From this thread a suspend neither blocks the caller nor counts as a resume.
    Thread->Suspend(true);
    // Started fires just before the sleeper suspends, so this resume may get there first. It still
    // ends that suspend, because an early resume is kept; if it were lost, the loop below would
    // spin forever.
    Thread->Suspend(false);
    while (Runnable.WakeUps.load() < 1)
    {
        std::this_thread::yield();
    }

    // By now the sleeper is normally suspended again, so Kill has to set bStop through Stop and
    // also release the thread. Either one alone would leave Run looping or asleep.
    EXPECT_TRUE(Thread->Kill(true));
    EXPECT_TRUE(Runnable.bStop);
    delete Thread;
}

TEST(Host_Runnable, NoWakeUpIsLostUnderStress)
{
    // The consumer sleeps whenever it has caught up; every item the producer announces must still be taken,
    // however the announcement and the sleep interleave.
    constexpr int32 Rounds = 20000;
    class FCatchUp : public FRunnable
    {
    public:
        uint32 Run() override
        {
            while (Taken.load() < Rounds)
            {
                if (Announced.load() > Taken.load())
                {
                    ++Taken;
                    continue;
                }
                // An item may be announced between the check above and this call. Its resume is
                // then already pending, so Suspend returns at once and the loop looks again.
                FRunnableThread::GetRunnableThread()->Suspend(true);
            }
            Done->Trigger();
            return 0;
        }
        std::atomic<int32> Announced{0};
        std::atomic<int32> Taken{0};
        FEventRef Done;
    } Runnable;

    FRunnableThread* Thread = FRunnableThread::Create(&Runnable, TEXT("CatchUp"));
    ASSERT_NE(Thread, nullptr);
    for (int32 Round = 0; Round < Rounds; ++Round)
    {
        // The count goes up before the resume. In the opposite order the consumer could wake, find
        // nothing new and go back to sleep with an item waiting, and after the last round no
        // further resume would come.
        ++Runnable.Announced;
        Thread->Suspend(false);
        if (Round % 64 == 0)
        {
            std::this_thread::yield();
        }
    }
    EXPECT_TRUE(Runnable.Done->Wait(FTimespan::FromSeconds(60.0))) << "taken " << Runnable.Taken.load();
    delete Thread;
}

TEST(Host_RunnableEvent, AutoResetKeepsAnEarlyTriggerForOneWaiter)
{
    FEvent Event;
    EXPECT_FALSE(Event.IsManualReset());
    EXPECT_FALSE(Event.Wait(0u));
    Event.Trigger();
    EXPECT_TRUE(Event.Wait(0u));
    EXPECT_FALSE(Event.Wait(FTimespan::FromMilliseconds(20.0))) << "one trigger wakes one wait";

    Event.Trigger();
    // Reset withdraws a trigger that no wait has used yet.
    Event.Reset();
    EXPECT_FALSE(Event.Wait(0u));
}

TEST(Host_RunnableEvent, ManualResetWakesEveryWaiterUntilReset)
{
    FEvent Event(EEventMode::ManualReset);
    std::atomic<int32> Woken{0};
    std::thread Waiters[3];
    for (std::thread& Waiter : Waiters)
    {
        Waiter = std::thread([&]() {
            if (Event.Wait(10000u))
            {
                ++Woken;
            }
        });
    }
    // A waiter may reach Wait before or after this call and succeeds either way, since the event
    // stays set. Reset has to follow the joins, or a late waiter would run into its 10000 ms
    // limit.
    Event.Trigger();
    for (std::thread& Waiter : Waiters)
    {
        Waiter.join();
    }
    EXPECT_EQ(Woken.load(), 3);
    EXPECT_TRUE(Event.Wait(0u));
    Event.Reset();
    EXPECT_FALSE(Event.Wait(0u));
}
