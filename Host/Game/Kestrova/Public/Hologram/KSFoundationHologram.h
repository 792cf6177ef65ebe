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

    // The size of one foundation: across (local Y), along (local X), its height, and the height a ramp or an
    // elevated piece climbs.
    UPROPERTY(EditDefaultsOnly, Category = "Foundation")
    float Width = 800.0f;

    UPROPERTY(EditDefaultsOnly, Category = "Foundation")
    float Depth = 800.0f;

    UPROPERTY(EditDefaultsOnly, Category = "Foundation")
    float Height = 100.0f;

    UPROPERTY(EditDefaultsOnly, Category = "Foundation")
    float Elevation = 0.0f;

    // The last snap put the hologram on top of or under another foundation rather than beside it.
    bool IsSnappedVertically() const { return bIsSnappedVertically; }
    // Host API.
    void SetSnappedVertically(bool bSnapped) { bIsSnappedVertically = bSnapped; }

private:
    void SetHologramLocationAndRotation_Game(const FHitResult& HitResult);
    bool TrySnapToActor_Game(const FHitResult& HitResult);

    bool bIsSnappedVertically = false;
};
