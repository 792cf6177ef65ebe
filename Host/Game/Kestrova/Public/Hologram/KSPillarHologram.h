#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSStructureHologram.h"

#include "KSPillarHologram.generated.h"

// The hologram of a pillar; it places as every structure does and snaps on its own.
UCLASS()
class KESTROVA_API AKSPillarHologram : public AKSStructureHologram
{
    GENERATED_BODY()

public:
    // A patch point, so mods can hook it.
    virtual bool TrySnapToActor(const FHitResult& HitResult) override;

    // Across, along and up.
    UPROPERTY(EditDefaultsOnly, Category = "Pillar")
    FVector Size = FVector(100.0, 100.0, 400.0);

private:
    bool TrySnapToActor_Game(const FHitResult& HitResult);
};
