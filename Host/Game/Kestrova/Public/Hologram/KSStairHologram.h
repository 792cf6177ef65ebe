#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSBuildableHologram.h"

#include "KSStairHologram.generated.h"

// The hologram of a flight of stairs.
UCLASS()
class KESTROVA_API AKSStairHologram : public AKSBuildableHologram
{
    GENERATED_BODY()
};
