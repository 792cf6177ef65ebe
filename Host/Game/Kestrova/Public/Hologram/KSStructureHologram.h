#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSBuildableHologram.h"

#include "KSStructureHologram.generated.h"

// What pillar, wall and walkway holograms share: one placement for all three.
UCLASS()
class KESTROVA_API AKSStructureHologram : public AKSBuildableHologram
{
    GENERATED_BODY()

public:
    // A patch point, so mods can hook it; the game names it after the pillar, the first of the three.
    virtual void SetHologramLocationAndRotation(const FHitResult& HitResult) override;

private:
    void SetHologramLocationAndRotation_Game(const FHitResult& HitResult);
};
