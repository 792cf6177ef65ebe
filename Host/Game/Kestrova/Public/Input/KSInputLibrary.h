#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "KSInputLibrary.generated.h"

// The game's input helpers for scripts.
UCLASS()
class KESTROVA_API UKSInputLibrary : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    // The longest press that still counts as a tap.
    UFUNCTION(BlueprintPure, Category = "Input")
    static float GetMaxTapSeconds();
};
