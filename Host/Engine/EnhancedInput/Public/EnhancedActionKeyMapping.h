#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputCoreTypes.h"

#include "EnhancedActionKeyMapping.generated.h"

class UInputAction;
class UPlayerMappableKeySettings;

// One key mapped to an action, an entry of a mapping context.
USTRUCT(BlueprintType)
struct ENHANCEDINPUT_API FEnhancedActionKeyMapping
{
    GENERATED_BODY()

    FEnhancedActionKeyMapping() = default;
    FEnhancedActionKeyMapping(const UInputAction* InAction, const FKey& InKey);

    // The name of the mapping's own player-mappable settings, else of its action's, else None.
    FName GetMappingName() const;

    bool operator==(const FEnhancedActionKeyMapping& Other) const;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
    TObjectPtr<const UInputAction> Action;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
    FKey Key;

    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "User Settings")
    TObjectPtr<UPlayerMappableKeySettings> PlayerMappableKeySettings;
};
