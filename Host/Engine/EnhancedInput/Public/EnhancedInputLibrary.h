#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "EnhancedActionKeyMapping.h"

#include "EnhancedInputLibrary.generated.h"

class UInputMappingContext;

UCLASS()
class ENHANCEDINPUT_API UEnhancedInputLibrary : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    // Rebuilds the mappings of every local player that has the context applied. Rebuilding is always
    // immediate here, so the flag changes nothing.
    UFUNCTION(BlueprintCallable, Category = "Input")
    static void RequestRebuildControlMappingsUsingContext(const UInputMappingContext* Context,
                                                          bool bForceImmediately = false);

    UFUNCTION(BlueprintPure, Category = "Input")
    static FName GetMappingName(const FEnhancedActionKeyMapping& ActionKeyMapping);
};
