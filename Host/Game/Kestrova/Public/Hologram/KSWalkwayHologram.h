#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSStructureHologram.h"

#include "KSWalkwayHologram.generated.h"

// The hologram of a walkway; it places as every structure does and snaps on its own.
UCLASS()
class KESTROVA_API AKSWalkwayHologram : public AKSStructureHologram
{
    GENERATED_BODY()

public:
    // A patch point, so mods can hook it.
    virtual bool TrySnapToActor(const FHitResult& HitResult) override;

private:
    bool TrySnapToActor_Game(const FHitResult& HitResult);
};
