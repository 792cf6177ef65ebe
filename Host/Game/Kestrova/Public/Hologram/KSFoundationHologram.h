#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSBuildableHologram.h"

#include "KSFoundationHologram.generated.h"

// The hologram of a foundation, with its own placement and snap.
UCLASS()
class KESTROVA_API AKSFoundationHologram : public AKSBuildableHologram
{
    GENERATED_BODY()

public:
    // Patch points, so mods can hook them.
    virtual void SetHologramLocationAndRotation(const FHitResult& HitResult) override;
    virtual bool TrySnapToActor(const FHitResult& HitResult) override;

private:
    void SetHologramLocationAndRotation_Game(const FHitResult& HitResult);
    bool TrySnapToActor_Game(const FHitResult& HitResult);
};
