#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "KSHologramMaterialState.generated.h"

// How a hologram shows whether it can be built where it stands.
UENUM(BlueprintType)
enum class EKSHologramMaterialState : uint8
{
    Valid = 0,
    // Can be built, with a caveat the player should see.
    Warning = 1,
    Invalid = 2
};
