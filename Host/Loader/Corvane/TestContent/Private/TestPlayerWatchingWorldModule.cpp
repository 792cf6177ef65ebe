/*
 * Journals at destruction whether the first player still has a playing character, before the base
 * class does its own part.
 */
#include "TestPlayerWatchingWorldModule.h"

#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "TestLifecycleJournal.h"

void UTestPlayerWatchingWorldModule::BeginDestroy()
{
    if (!HasAnyFlags(RF_ClassDefaultObject))
    {
        const ACharacter* Character = UGameplayStatics::GetPlayerCharacter(this, 0);
        // Playing means begun, not being destroyed and still possessed; a character without a
        // controller does not count.
        const bool bPlaying = Character != nullptr && Character->HasActorBegunPlay() &&
                              !Character->IsActorBeingDestroyed() && Character->GetController() != nullptr;
        GetTestLifecycleJournal().Add(bPlaying ? TEXT("Destroyed with ") + Character->GetName() + TEXT(" playing")
                                               : FString(TEXT("Destroyed without a playing character")));
    }
    Super::BeginDestroy();
}
