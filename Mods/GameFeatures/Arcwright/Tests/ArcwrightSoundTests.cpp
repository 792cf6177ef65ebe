/*
 * Checks the module's table of sounds, which is filled on a tick after the game has started, and
 * the posting of a sound from it. StartGame registers the sound assets, less the positions a test
 * names as missing, and what is played is read back from FAkPostedEventLog. A test has to tick
 * once after StartGame before it can index the entries.
 */
#include "AkAudioEvent.h"
#include "AkPostedEventLog.h"
#include "ArcwrightTestSession.h"
#include "Player/KSCharacterPlayer.h"

class Arcwright_Sounds : public FArcwrightTest
{
protected:
    static TArray<FString> DisplayNames(const UArcwrightGameInstanceModule* Module)
    {
        TArray<FString> Names;
        for (const FArcwrightAudioEventEntry& Entry : Module->AudioEventEntries)
        {
            Names.Add(Entry.EventDisplayName.ToString());
        }
        return Names;
    }
};

namespace
{
    // Kept in the order of SoundPaths in the session code, so an index means the same sound in
    // both and in MissingSounds.
    const TArray<FString> TableNames = {
        TEXT("BuildGun Zoop"),  TEXT("Hologram Snap Zoop"),  TEXT("Boombox UI Play"), TEXT("Hologram Half Placed"),
        TEXT("Overclock Tick"), TEXT("Boombox Change Tape"), TEXT("Hologram Cancel"),
    };
}

TEST_F(Arcwright_Sounds, TheTableArrivesOnALaterTickInItsOrder)
{
    StartGame();
    // Loading is not finished when the game has started, so the table is still empty here.
    EXPECT_EQ(Module()->AudioEventEntries.Num(), 0);
    Tick();
    EXPECT_EQ(DisplayNames(Module()), TableNames);
    const TCHAR* const AssetNames[] = {
        TEXT("Play_UI_BuildGun_Zoop"),  TEXT("Play_UI_Hologram_Snap_Zoop"),   TEXT("Play_Boombox_UI_Play"),
        TEXT("Play_UI_Hologram_HalfPlaced"), TEXT("Play_UI_OverClock_Tick"), TEXT("Play_Boombox_UI_ChangeTape"),
        TEXT("Play_UI_Hologram_Cancel"),
    };
    for (int32 Index = 0; Index < Module()->AudioEventEntries.Num(); ++Index)
    {
        const UAkAudioEvent* const Event = Module()->AudioEventEntries[Index].AudioEvent;
        ASSERT_NE(Event, nullptr) << Index;
        EXPECT_EQ(Event->GetName(), AssetNames[Index]);
    }
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

// Native code plays fixed positions, so a sound that did not load must not move the ones after it.
TEST_F(Arcwright_Sounds, AFailedSoundKeepsItsPlaceWithoutAnEvent)
{
    FArcwrightContent Content;
    // Position 1 is the second sound, "Hologram Snap Zoop". Entries 3 and 4 are checked below
    // because they would shift down if the failed entry were dropped.
    Content.MissingSounds = {1};
    StartGame(Content);
    Tick();
    EXPECT_EQ(DisplayNames(Module()), TableNames);
    const TArray<FArcwrightAudioEventEntry>& Entries = Module()->AudioEventEntries;
    EXPECT_EQ(Entries[1].AudioEvent, nullptr);
    ASSERT_NE(Entries[3].AudioEvent, nullptr);
    EXPECT_EQ(Entries[3].AudioEvent->GetName(), TEXT("Play_UI_Hologram_HalfPlaced"));
    EXPECT_EQ(Entries[4].AudioEvent->GetName(), TEXT("Play_UI_OverClock_Tick"));
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>{TEXT("Failed to load audio event for path: /Game/WwiseAudio/Events/Interface/Hologram/"
                                   "Play_UI_Hologram_Snap_Zoop.Play_UI_Hologram_Snap_Zoop")});

    const FArcwrightPlayer Player = SpawnPlayer();
    // A null event must end in one logged error and no post, since callers pass on whatever a
    // fixed position holds.
    Module()->PlayAudioEvent(Entries[1].AudioEvent, Player.Character);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("AudioEvent is null, cannot post event")), 1);
    EXPECT_TRUE(FAkPostedEventLog::GetEvents().IsEmpty());
}

TEST_F(Arcwright_Sounds, APlayedSoundIsPostedOnThePawnWithoutCallback)
{
    StartGame();
    Tick();
    const FArcwrightPlayer Player = SpawnPlayer();
    Module()->PlayAudioEvent(Module()->AudioEventEntries[3].AudioEvent, Player.Character);
    const TArray<FAkPostedEvent>& Posted = FAkPostedEventLog::GetEvents();
    // Stops the test here if nothing was posted, before Posted[0] is read.
    ASSERT_EQ(Posted.Num(), 1);
    EXPECT_EQ(Posted[0].Event.Get(), Module()->AudioEventEntries[3].AudioEvent);
    EXPECT_EQ(Posted[0].Actor.Get(), Player.Character);
    EXPECT_EQ(Posted[0].CallbackMask, 0);
    EXPECT_FALSE(Posted[0].bHasCallback);
    EXPECT_EQ(Posted[0].NumExternalSources, 0);
    EXPECT_TRUE(Posted[0].bStopWhenAttachedToDestroyed);
}
