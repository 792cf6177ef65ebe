#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSHologram.h"

#include "KSBlueprintHologram.generated.h"

// The hologram of a saved blueprint: a group of buildings placed as one.
UCLASS()
class KESTROVA_API AKSBlueprintHologram : public AKSHologram
{
    GENERATED_BODY()

public:
    // A patch point, so mods can hook it.
    virtual bool TrySnapToActor(const FHitResult& HitResult) override;

private:
    bool TrySnapToActor_Game(const FHitResult& HitResult);
};
