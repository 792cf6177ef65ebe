/*
 * Checks the repeating timer through which the module ticks its current mode handler. Each test
 * starts, pauses, resumes or stops the timer, lets time pass and reads the delta times that the
 * test handler recorded. The fixture registers a gun and handler first, as a tick without a
 * handler reaches nobody.
 */
#include "ArcwrightTestSession.h"
#include "Engine/World.h"
#include "TimerManager.h"

class Arcwright_ModeTick : public FArcwrightTest
{
protected:
    void SetUp() override
    {
        FArcwrightTest::SetUp();
        StartGame();
        Handler = RegisterGunAndHandler(SpawnPlayer());
    }

    // Ticks that span six periods of the mode tick, and what the handler was told meanwhile.
    TArray<float> RunSixPeriods()
    {
        Handler->TickDeltaTimes.Reset();
        // Half a period more than six keeps rounding from deciding the count: the sixth call is
        // due at 0.0498, the time ends at about 0.054 and the seventh is due at 0.0581.
        Tick(1, 6.5f * 0.0083f);
        return Handler->TickDeltaTimes;
    }

    UArcwrightTestHandler* Handler = nullptr;
};

TEST_F(Arcwright_ModeTick, TheHandlerIsToldOneIntervalEveryInterval)
{
    Module()->StartModeTickTimer();
    EXPECT_EQ(RunSixPeriods(), TArray<float>({0.0083f, 0.0083f, 0.0083f, 0.0083f, 0.0083f, 0.0083f}));
    Handler->TickDeltaTimes.Reset();
    // A long frame must still report the fixed interval, not the frame's length; the number of
    // calls is left open.
    Tick(1, 0.5f);
    for (const float DeltaTime : Handler->TickDeltaTimes)
    {
        EXPECT_EQ(DeltaTime, 0.0083f);
    }
}

TEST_F(Arcwright_ModeTick, TwoStartsLeaveOneTimer)
{
    Module()->StartModeTickTimer();
    const FTimerHandle First = Module()->ModeTickTimerHandle;
    Module()->StartModeTickTimer();
    EXPECT_EQ(Module()->ModeTickTimerHandle, First);
    EXPECT_EQ(RunSixPeriods().Num(), 6);
}

TEST_F(Arcwright_ModeTick, PauseHoldsTheTickAndResumeGoesOn)
{
    Module()->StartModeTickTimer();
    Module()->PauseModeTickTimer();
    EXPECT_EQ(RunSixPeriods().Num(), 0);
    Module()->ResumeModeTickTimer();
    EXPECT_EQ(RunSixPeriods().Num(), 6);
}

TEST_F(Arcwright_ModeTick, StartOnAPausedTickStartsItAfresh)
{
    Module()->StartModeTickTimer();
    Module()->PauseModeTickTimer();
    Module()->StartModeTickTimer();
    EXPECT_TRUE(World()->GetTimerManager().IsTimerActive(Module()->ModeTickTimerHandle));
    EXPECT_EQ(RunSixPeriods().Num(), 6);
}

TEST_F(Arcwright_ModeTick, ResumeAfterStopDoesNothing)
{
    Module()->StartModeTickTimer();
    Module()->StopModeTickTimer();
    EXPECT_FALSE(Module()->ModeTickTimerHandle.IsValid());
    // Neither call may create a timer from the cleared handle.
    Module()->ResumeModeTickTimer();
    Module()->PauseModeTickTimer();
    EXPECT_EQ(RunSixPeriods().Num(), 0);
    EXPECT_FALSE(Module()->ModeTickTimerHandle.IsValid());
}

TEST_F(Arcwright_ModeTick, ATickWithoutAHandlerTellsNobody)
{
    Module()->StartModeTickTimer();
    Module()->CurrentModeHandler = nullptr;
    EXPECT_EQ(RunSixPeriods().Num(), 0);
}
