#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSStructureHologram.h"

#include "KSWallHologram.generated.h"

// The hologram of a wall; it places as every structure does and snaps on its own.
UCLASS()
class KESTROVA_API AKSWallHologram : public AKSStructureHologram
{
    GENERATED_BODY()

public:
    // A patch point, so mods can hook it.
    virtual bool TrySnapToActor(const FHitResult& HitResult) override;

    UPROPERTY(EditDefaultsOnly, Category = "Wall")
    float Width = 800.0f;

    UPROPERTY(EditDefaultsOnly, Category = "Wall")
    float Height = 400.0f;

    // How far the top of a sloped wall is above its low side.
    UPROPERTY(EditDefaultsOnly, Category = "Wall")
    float Elevation = 0.0f;

private:
    bool TrySnapToActor_Game(const FHitResult& HitResult);
};
