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

    // A walkway piece is square; a ramped one climbs Elevation over its length.
    UPROPERTY(EditDefaultsOnly, Category = "Walkway")
    float Size = 400.0f;

    UPROPERTY(EditDefaultsOnly, Category = "Walkway")
    float Elevation = 0.0f;

private:
    bool TrySnapToActor_Game(const FHitResult& HitResult);
};
