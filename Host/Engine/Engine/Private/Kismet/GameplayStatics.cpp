/*
 * Looks up the game instance or a player's controller, pawn or character from an object that
 * belongs to a world. The player lookups build on each other, from world to controller to pawn to
 * character, so a null at one step comes out as null at the end.
 */
#include "Kismet/GameplayStatics.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"

namespace
{
    // A context object without a world is logged and gives null; a missing engine gives null
    // without a log entry.
    UWorld* WorldOf(const UObject* WorldContextObject)
    {
        return GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject,
                                                                       EGetWorldErrorMode::LogAndReturnNull)
                                  : nullptr;
    }
}

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
    const UWorld* World = WorldOf(WorldContextObject);
    return World != nullptr ? World->GetGameInstance() : nullptr;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
    const UWorld* World = WorldOf(WorldContextObject);
    if (World == nullptr || PlayerIndex < 0)
    {
        return nullptr;
    }
    int32 Index = 0;
    for (const TWeakObjectPtr<APlayerController>& Controller : World->GetPlayerControllers())
    {
        if (APlayerController* Found = Controller.Get())
        {
            // Only controllers that still exist are counted, so PlayerIndex is no fixed slot. If
            // the list holds a vanished entry, then A, then B, index 0 gives A and index 1 gives
            // B.
            if (Index++ == PlayerIndex)
            {
                return Found;
            }
        }
    }
    return nullptr;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
    const APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
    return Controller != nullptr ? Controller->GetPawn() : nullptr;
}

ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
    // A pawn that is no character gives null, just like a missing one.
    return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}
