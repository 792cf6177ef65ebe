#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSBuildableHologram.h"

#include "KSStairHologram.generated.h"

// The hologram of a flight of stairs.
UCLASS()
class KESTROVA_API AKSStairHologram : public AKSBuildableHologram
{
    GENERATED_BODY()

public:
    // Across, the rise from the bottom to the top step, and the horizontal run.
    UPROPERTY(EditDefaultsOnly, Category = "Stair")
    float Width = 400.0f;

    UPROPERTY(EditDefaultsOnly, Category = "Stair")
    float Height = 400.0f;

    UPROPERTY(EditDefaultsOnly, Category = "Stair")
    float Length = 400.0f;
};
