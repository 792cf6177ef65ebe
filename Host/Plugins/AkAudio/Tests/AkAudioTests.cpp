/*
 * Checks that posting a sound event leaves a faithful record in the log, that a post without an
 * event or actor leaves none, and that ids go on after a reset. The log is shared by the whole
 * process, so the fixture empties it around each test.
 */
#include "AkAudioEvent.h"
#include "AkGameplayStatics.h"
#include "AkPostedEventLog.h"
#include "GameFramework/Actor.h"
#include "KestrovaTestSession.h"

#include <gtest/gtest.h>

namespace
{
    class Host_AkAudio : public ::testing::Test
    {
    protected:
        void SetUp() override { FAkPostedEventLog::Reset(); }
        void TearDown() override { FAkPostedEventLog::Reset(); }

        // As a member, the session exists before SetUp and lasts until after TearDown, so actors
        // can be spawned throughout a test.
        FKestrovaTestSession Session;
    };
}

TEST_F(Host_AkAudio, PostingRecordsTheEventOnTheActorWithEveryArgument)
{
    UAkAudioEvent* const Event = NewObject<UAkAudioEvent>();
    AActor* const Actor = Session.Spawn<AActor>();
    // Two default entries are enough, because the log keeps only their number.
    const TArray<FAkExternalSourceInfo> Sources = {FAkExternalSourceInfo(), FAkExternalSourceInfo()};

    // The two posts differ in mask, sources and stop flag, so an argument that was dropped or
    // fixed to a constant would fail on one of them.
    const int32 First = UAkGameplayStatics::PostAkEvent(Event, Actor, 0, FOnAkPostEventCallback(), {}, true);
    const int32 Second = UAkGameplayStatics::PostAkEvent(Event, Actor, 5, FOnAkPostEventCallback(), Sources, false);

    EXPECT_GT(First, 0);
    EXPECT_NE(First, Second);
    const TArray<FAkPostedEvent>& Posted = FAkPostedEventLog::GetEvents();
    // The count is asserted first, since the checks below index both records.
    ASSERT_EQ(Posted.Num(), 2);
    EXPECT_EQ(Posted[0].Event.Get(), Event);
    EXPECT_EQ(Posted[0].Actor.Get(), Actor);
    EXPECT_EQ(Posted[0].CallbackMask, 0);
    EXPECT_FALSE(Posted[0].bHasCallback);
    EXPECT_EQ(Posted[0].NumExternalSources, 0);
    EXPECT_TRUE(Posted[0].bStopWhenAttachedToDestroyed);
    EXPECT_EQ(Posted[0].PlayingId, First);
    EXPECT_EQ(Posted[1].CallbackMask, 5);
    EXPECT_EQ(Posted[1].NumExternalSources, 2);
    EXPECT_FALSE(Posted[1].bStopWhenAttachedToDestroyed);
    EXPECT_EQ(Posted[1].PlayingId, Second);
}

TEST_F(Host_AkAudio, NothingIsPostedWithoutAnEventOrAnActor)
{
    struct FCase
    {
        bool bEvent;
        bool bActor;
    };
    // Each one missing alone, then both, so neither null check can stand in for the other.
    const FCase Cases[] = {{false, true}, {true, false}, {false, false}};
    for (const FCase& Case : Cases)
    {
        UAkAudioEvent* const Event = Case.bEvent ? NewObject<UAkAudioEvent>() : nullptr;
        AActor* const Actor = Case.bActor ? Session.Spawn<AActor>() : nullptr;
        EXPECT_EQ(UAkGameplayStatics::PostAkEvent(Event, Actor, 0, FOnAkPostEventCallback(), {}, true), 0)
            << "event " << Case.bEvent << ", actor " << Case.bActor;
    }
    // The log is checked after all three cases: returning 0 is not enough if a record was still
    // added.
    EXPECT_EQ(FAkPostedEventLog::GetEvents().Num(), 0);
}

TEST_F(Host_AkAudio, ResetForgetsThePostedEventsButNotTheIds)
{
    UAkAudioEvent* const Event = NewObject<UAkAudioEvent>();
    AActor* const Actor = Session.Spawn<AActor>();
    const int32 Before = UAkGameplayStatics::PostAkEvent(Event, Actor, 0, FOnAkPostEventCallback(), {}, true);
    // Only the records go. The next id must still be greater than the one handed out before, so
    // that an old id cannot be mistaken for a new sound.
    FAkPostedEventLog::Reset();
    EXPECT_EQ(FAkPostedEventLog::GetEvents().Num(), 0);
    EXPECT_GT(UAkGameplayStatics::PostAkEvent(Event, Actor, 0, FOnAkPostEventCallback(), {}, true), Before);
}
