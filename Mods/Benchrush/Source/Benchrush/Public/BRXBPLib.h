#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "BRXBPLib.generated.h"

class UKSWorkBench;

UCLASS(meta = (ScriptName = "BRXBPLib"))
class BENCHRUSH_API UBRXBPLib : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    // count × gain + 1, capped, then at least 1: a cap below 1 still gives 1.
    UFUNCTION(BlueprintPure, Category = "Benchrush")
    static float GetCurrentProductionMultiplier(int32 producedCount, float speedMultiplier, float maxSpeedMultiplier);

    // Items the bench made in a row; 0 for no bench.
    UFUNCTION(BlueprintPure, Category = "Benchrush")
    static int32 GetProducedCount(UKSWorkBench* bench);
};
