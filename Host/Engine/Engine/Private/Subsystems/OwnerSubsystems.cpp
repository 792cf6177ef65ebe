/*
 * Lets subsystems find their owner and world through the outer object they were created in,
 * instead of keeping pointers of their own. Most lookups give null when the outer is of another
 * type.
 */
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/WorldSubsystem.h"

UGameInstance* UGameInstanceSubsystem::GetGameInstance() const
{
    return Cast<UGameInstance>(GetOuter());
}

UWorld* UGameInstanceSubsystem::GetWorld() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    return GameInstance != nullptr ? GameInstance->GetWorld() : nullptr;
}

UWorld* UWorldSubsystem::GetWorld() const
{
    return Cast<UWorld>(GetOuter());
}

UWorld& UWorldSubsystem::GetWorldRef() const
{
    // There is no null to return from a reference, so the outer must be a world; CastChecked
    // treats anything else as a fatal error where checks are enabled.
    return *CastChecked<UWorld>(GetOuter());
}

void UWorldSubsystem::OnWorldBeginPlay(UWorld&)
{
}

ULocalPlayer* ULocalPlayerSubsystem::GetLocalPlayer() const
{
    return Cast<ULocalPlayer>(GetOuter());
}

UWorld* ULocalPlayerSubsystem::GetWorld() const
{
    const ULocalPlayer* LocalPlayer = GetLocalPlayer();
    // The world comes from the local player, so it is whichever one that player reports at the
    // time of the call.
    return LocalPlayer != nullptr ? LocalPlayer->GetWorld() : nullptr;
}
