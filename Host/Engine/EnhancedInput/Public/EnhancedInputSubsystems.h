#pragma once

#include "CoreMinimal.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "InputActionValue.h"

#include "EnhancedInputSubsystems.generated.h"

class UEnhancedPlayerInput;
class UInputAction;
class UInputMappingContext;

// Enhanced Input of one local player: its mapping contexts and injected input. Both live on the player input
// of the local player's controller; while the player has none, they change nothing.
UCLASS()
class ENHANCEDINPUT_API UEnhancedInputLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
    GENERATED_BODY()

public:
    UEnhancedPlayerInput* GetPlayerInput() const;

    void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority);
    void RemoveMappingContext(const UInputMappingContext* MappingContext);
    bool HasMappingContext(const UInputMappingContext* MappingContext) const;
    // Takes in changes made to the applied contexts' mappings.
    void RequestRebuildControlMappings();

    // The action takes this value in the next frame the player's controller processes (see UEnhancedPlayerInput).
    void InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue);
};
