#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ArcwrightEnums.generated.h"

// How successive pieces of a curved row turn against each other.
UENUM(BlueprintType)
enum class ECurveBendAxis : uint8
{
    // A horizontal row curves sideways.
    Flat = 0,
    // The row bends up or down.
    Vertical = 1,
    // The pieces roll about the row.
    Twist = 2
};

// The placement sub-mode, which chooses the mode handler.
UENUM(BlueprintType)
enum class EArcformModeSubType : uint8
{
    Zoop = 0,
    Parallel = 1,
    Align = 2,
    Circle = 3
};

UENUM(BlueprintType)
enum class EArcwrightHologramType : uint8
{
    None = 0,
    Foundation = 1,
    Ramp = 2,
    Pillar = 3,
    Wall = 4,
    Walkway = 5,
    Stair = 6
};

// What tracking the aim decided.
enum class ECurveRayTrackStatus : uint8
{
    // An index was found.
    Found = 0,
    // The hologram itself is nearest: no extra piece.
    None = 1,
    // No decision: keep the current count.
    Unchanged = 2
};
