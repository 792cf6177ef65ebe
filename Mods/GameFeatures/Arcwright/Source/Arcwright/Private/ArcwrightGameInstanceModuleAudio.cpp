/*
 * Loads the mod's interface sounds in the background and posts single sounds on a pawn. The order
 * of the sound table carries over to AudioEventEntries, from which native code picks by zero-based
 * position, so new sounds belong at the end. Until the load completes, this code adds no entries,
 * and callers have to check the count before indexing.
 */
#include "ArcwrightGameInstanceModule.h"

#include "AkAudioEvent.h"
#include "AkGameplayStatics.h"
#include "ArcwrightLog.h"
#include "Engine/AssetManager.h"
#include "GameFramework/Pawn.h"

namespace
{
    // Both pointers refer to string literals, which live as long as the module's code is loaded.
    struct FSoundTableEntry
    {
        const TCHAR* DisplayName;
        const TCHAR* Path;
    };

    // Native code plays positions 1 and 3, so the order is part of the table.
    const FSoundTableEntry SoundTable[] = {
        {TEXT("BuildGun Zoop"),
         TEXT("/Game/WwiseAudio/Events/Interface/BuildMenu/Play_UI_BuildGun_Zoop.Play_UI_BuildGun_Zoop")},
        {TEXT("Hologram Snap Zoop"),
         TEXT("/Game/WwiseAudio/Events/Interface/Hologram/Play_UI_Hologram_Snap_Zoop.Play_UI_Hologram_Snap_Zoop")},
        {TEXT("Boombox UI Play"),
         TEXT("/Game/WwiseAudio/Events/Interface/Boombox/Play_Boombox_UI_Play.Play_Boombox_UI_Play")},
        {TEXT("Hologram Half Placed"),
         TEXT("/Game/WwiseAudio/Events/Interface/Hologram/Play_UI_Hologram_HalfPlaced.Play_UI_Hologram_HalfPlaced")},
        {TEXT("Overclock Tick"),
         TEXT("/Game/WwiseAudio/Events/Interface/Overclock/Play_UI_OverClock_Tick.Play_UI_OverClock_Tick")},
        {TEXT("Boombox Change Tape"),
         TEXT("/Game/WwiseAudio/Events/Interface/Boombox/Play_Boombox_UI_ChangeTape.Play_Boombox_UI_ChangeTape")},
        {TEXT("Hologram Cancel"),
         TEXT("/Game/WwiseAudio/Events/Interface/Hologram/Play_UI_Hologram_Cancel.Play_UI_Hologram_Cancel")},
    };
}

// Appends one entry for each row of the table. A second call would append the whole set again;
// start-up makes the call behind its run-once flag.
void UArcwrightGameInstanceModule::LoadAudioEvents()
{
    TArray<FSoftObjectPath> Paths;
    TArray<FName> DisplayNames;
    for (const FSoundTableEntry& Entry : SoundTable)
    {
        Paths.Add(FSoftObjectPath(Entry.Path));
        DisplayNames.Add(FName(Entry.DisplayName));
    }
    // The load can finish after the module is gone, so the callback holds it weakly and gives up
    // when it no longer resolves. Paths and names are captured by value because the local arrays
    // end with this function.
    const TWeakObjectPtr<UArcwrightGameInstanceModule> WeakThis(this);
    UAssetManager::GetStreamableManager().RequestAsyncLoad(
        Paths,
        [WeakThis, Paths, DisplayNames]() {
            UArcwrightGameInstanceModule* const Module = WeakThis.Get();
            if (Module == nullptr)
            {
                return;
            }
            for (int32 Index = 0; Index < Paths.Num(); ++Index)
            {
                UAkAudioEvent* const Event = Cast<UAkAudioEvent>(Paths[Index].ResolveObject());
                if (Event == nullptr)
                {
                    ARCWRIGHT_LOG(Error, "Failed to load audio event for path: %s", *Paths[Index].ToString());
                }
                // A sound that failed keeps its place, so every later sound stays at the position native code
                // plays it from.
                FArcwrightAudioEventEntry Entry;
                Entry.EventDisplayName = DisplayNames[Index];
                // May be null after a failed load; PlayAudioEvent catches that, logs it and posts
                // nothing.
                Entry.AudioEvent = Event;
                Module->AudioEventEntries.Add(Entry);
            }
        },
        FStreamableManager::AsyncLoadHighPriority);
}

void UArcwrightGameInstanceModule::PlayAudioEvent(UAkAudioEvent* AudioEvent, APawn* Pawn)
{
    if (AudioEvent == nullptr)
    {
        ARCWRIGHT_LOG(Error, "AudioEvent is null, cannot post event");
        return;
    }
    // The mask of 0 and the empty callback ask for no notification about the event's progress.
    UAkGameplayStatics::PostAkEvent(AudioEvent, Pawn, 0, FOnAkPostEventCallback(), TArray<FAkExternalSourceInfo>(),
                                    true);
}
