/*
 * Takes the world from the module's outer and the game instance from that world.
 */
#include "Module/GameWorldModule.h"

#include "Engine/World.h"

UWorld* UGameWorldModule::GetWorld() const
{
    return Cast<UWorld>(GetOuter());
}

UGameInstance* UGameWorldModule::GetGameInstance() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetGameInstance() : nullptr;
}
