#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "HologramZoopDirections.generated.h"

// The directions in which a row of pieces can leave a hologram, one bit each in the hologram's own frame, so
// that a set of them fits one byte.
UENUM(BlueprintType)
enum class EHologramZoopDirections : uint8
{
    None = 0,
    Forward = 1,
    Backward = 2,
    Left = 4,
    Right = 8,
    Up = 16,
    Down = 32
};
