#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "Pacewell_ConfigStruct.generated.h"

USTRUCT(BlueprintType)
struct PACEWELL_API FPacewell_ConfigStruct_StuckDetection
{
    GENERATED_BODY()

    UPROPERTY(BlueprintReadWrite, Category = "Pacewell")
    bool bCancelWhenStuck = false;

    // The share of the maximum speed that the horizontal speed must reach, 0 to 1.
    UPROPERTY(BlueprintReadWrite, Category = "Pacewell")
    float StuckSpeedRatio = 0.f;

    // How long the speed may stay below that share; at least 0.1.
    UPROPERTY(BlueprintReadWrite, Category = "Pacewell")
    float StuckSeconds = 0.f;
};

USTRUCT(BlueprintType)
struct PACEWELL_API FPacewell_ConfigStruct_Advanced
{
    GENERATED_BODY()

    // How far the player must push forward or back to stop running, 0 to 1.
    UPROPERTY(BlueprintReadWrite, Category = "Pacewell")
    float AxisCancelDeadzone = 0.f;
};

USTRUCT(BlueprintType)
struct PACEWELL_API FPacewell_ConfigStruct_Behavior
{
    GENERATED_BODY()

    UPROPERTY(BlueprintReadWrite, Category = "Pacewell")
    bool bCancelOnManualForwardBack = false;
};

// The mod's configuration, filled by the loader at every use; without configuration every field is zero and
// both stops are off.
USTRUCT(BlueprintType)
struct PACEWELL_API FPacewell_ConfigStruct
{
    GENERATED_BODY()

    UPROPERTY(BlueprintReadWrite, Category = "Pacewell")
    FPacewell_ConfigStruct_StuckDetection StuckDetection;

    UPROPERTY(BlueprintReadWrite, Category = "Pacewell")
    FPacewell_ConfigStruct_Advanced Advanced;

    UPROPERTY(BlueprintReadWrite, Category = "Pacewell")
    FPacewell_ConfigStruct_Behavior Behavior;
};
