#pragma once

#include "CoreMinimal.h"
#include "ArcwrightEnums.h"
#include "Hologram/HologramZoopDirections.h"
#include "UObject/Object.h"

#include "ArcwrightParameters.generated.h"

// The build parameters the player adjusts. Nothing is clamped here: the Circle handler, for one, rejects a ring
// of fewer than three sides itself.
USTRUCT(BlueprintType)
struct ARCWRIGHT_API FArcwrightParameters
{
    GENERATED_BODY()

    // Degrees each piece of a curved row turns against the one before it, signed.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Arcwright")
    float RotationAngle = 5.0f;

    // Between neighbouring rows of the Parallel sub-mode.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Arcwright")
    float SeparationDistance = 1000.0f;

    // Rows beside the main row in the Parallel sub-mode.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Arcwright")
    int32 NumParallelZoops = 1;

    // Pieces of the Circle sub-mode's ring.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Arcwright")
    int32 NumCircleSides = 32;

    // Inverts the set of directions a row may take.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Arcwright")
    bool InvertValidZoopDirections = false;

    // Overrides the aimed direction; None lets the aim decide.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Arcwright")
    EHologramZoopDirections ForcedZoopDirection = EHologramZoopDirections::None;

    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Arcwright")
    ECurveBendAxis BendAxis = ECurveBendAxis::Flat;
};
