#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputActionValue.h"

#include "InputAction.generated.h"

class UPlayerMappableKeySettings;

// Something the player can do, an asset of the content. Its value type decides what its bindings receive.
// This stand-in has no modifiers or triggers: the value reaches the bindings as it was given.
UCLASS(BlueprintType)
class ENHANCEDINPUT_API UInputAction : public UObject
{
    GENERATED_BODY()

public:
    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Action")
    EInputActionValueType ValueType = EInputActionValueType::Boolean;

    // Names the action's mappings for the player's key settings, unless a mapping has settings of its own.
    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "User Settings")
    TObjectPtr<UPlayerMappableKeySettings> PlayerMappableKeySettings;
};
