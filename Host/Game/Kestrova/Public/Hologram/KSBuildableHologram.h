#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSHologram.h"

#include "KSBuildableHologram.generated.h"

// The hologram of a building: what the build gun places in the world.
UCLASS()
class KESTROVA_API AKSBuildableHologram : public AKSHologram
{
    GENERATED_BODY()
};
