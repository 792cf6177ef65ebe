#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "BRX_BenchrushConfigStruct.generated.h"

// The mod's configuration, filled by the loader at every use; without configuration every field is zero.
USTRUCT(BlueprintType)
struct BENCHRUSH_API FBRX_BenchrushConfigStruct
{
    GENERATED_BODY()

    // Gain of the multiplier per item made in a row.
    UPROPERTY(BlueprintReadWrite, Category = "Benchrush")
    float SpeedMultiplier = 0.f;

    UPROPERTY(BlueprintReadWrite, Category = "Benchrush")
    float MaxSpeedMultiplier = 0.f;

    // Most items completed in one tick; 0 means no limit.
    UPROPERTY(BlueprintReadWrite, Category = "Benchrush")
    int32 LimitPerTick = 0;

    // For the content's effects.
    UPROPERTY(BlueprintReadWrite, Category = "Benchrush")
    int32 MaxVfxSparkCount = 0;
};
