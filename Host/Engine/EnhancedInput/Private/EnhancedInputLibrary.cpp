/*
 * Finds the players affected by a changed mapping context by walking the game instances, their
 * local players and each player's subsystem, and rebuilds only where the context is applied. The
 * name lookup simply asks the mapping.
 */
#include "EnhancedInputLibrary.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputSubsystems.h"

void UEnhancedInputLibrary::RequestRebuildControlMappingsUsingContext(const UInputMappingContext* Context, bool)
{
    if (Context == nullptr || GEngine == nullptr)
    {
        return;
    }
    for (const UGameInstance* GameInstance : GEngine->GetGameInstances())
    {
        if (GameInstance == nullptr)
        {
            continue;
        }
        for (const ULocalPlayer* LocalPlayer : GameInstance->GetLocalPlayers())
        {
            UEnhancedInputLocalPlayerSubsystem* Subsystem =
                ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(LocalPlayer);
            // HasMappingContext is also false for a player without an enhanced player input, so
            // such a player is skipped.
            if (Subsystem != nullptr && Subsystem->HasMappingContext(Context))
            {
                Subsystem->RequestRebuildControlMappings();
            }
        }
    }
}

FName UEnhancedInputLibrary::GetMappingName(const FEnhancedActionKeyMapping& ActionKeyMapping)
{
    return ActionKeyMapping.GetMappingName();
}
