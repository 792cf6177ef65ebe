/*
 * Finds the game instance through the module's outer, and the world through that; both are null
 * under another outer.
 */
#include "Module/GameInstanceModule.h"

#include "Engine/GameInstance.h"

UWorld* UGameInstanceModule::GetWorld() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    return GameInstance ? GameInstance->GetWorld() : nullptr;
}

UGameInstance* UGameInstanceModule::GetGameInstance() const
{
    return Cast<UGameInstance>(GetOuter());
}
