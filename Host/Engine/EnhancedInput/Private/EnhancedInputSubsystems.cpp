/*
 * Passes mapping-context and injection calls on to the player input of the local player's
 * controller. The subsystem keeps no contexts or values itself: each call looks the player input
 * up afresh through GetPlayerInput, so a change of controller takes effect at the next call, and
 * nothing here carries contexts over to the new one.
 */
#include "EnhancedInputSubsystems.h"

#include "Engine/LocalPlayer.h"
#include "EnhancedPlayerInput.h"
#include "GameFramework/PlayerController.h"

UEnhancedPlayerInput* UEnhancedInputLocalPlayerSubsystem::GetPlayerInput() const
{
    const ULocalPlayer* LocalPlayer = GetLocalPlayer();
    const APlayerController* PlayerController = LocalPlayer != nullptr ? LocalPlayer->PlayerController.Get() : nullptr;
    // The cast also gives null when the player input is of another class, so callers need one null
    // check for every missing link.
    return PlayerController != nullptr ? Cast<UEnhancedPlayerInput>(PlayerController->PlayerInput) : nullptr;
}

void UEnhancedInputLocalPlayerSubsystem::AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority)
{
    if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
    {
        PlayerInput->ApplyMappingContext(MappingContext, Priority);
    }
}

void UEnhancedInputLocalPlayerSubsystem::RemoveMappingContext(const UInputMappingContext* MappingContext)
{
    if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
    {
        PlayerInput->RemoveMappingContext(MappingContext);
    }
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext) const
{
    const UEnhancedPlayerInput* PlayerInput = GetPlayerInput();
    return PlayerInput != nullptr && PlayerInput->HasMappingContext(MappingContext);
}

void UEnhancedInputLocalPlayerSubsystem::RequestRebuildControlMappings()
{
    if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
    {
        PlayerInput->RebuildControlMappings();
    }
}

void UEnhancedInputLocalPlayerSubsystem::InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue)
{
    // Without a player input the value is dropped, not kept for later.
    if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
    {
        PlayerInput->InjectInputForAction(Action, RawValue);
    }
}
