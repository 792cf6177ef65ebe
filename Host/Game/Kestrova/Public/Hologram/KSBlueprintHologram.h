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

    // A second building that the blueprint lines up with besides the one it snapped onto; usually none.
    AActor* GetSecondarySnapTarget() const { return SecondarySnapTarget; }
    // Host API: the game's blueprint placement, which the stand-in leaves to the host.
    void SetSecondarySnapTarget(AActor* Target) { SecondarySnapTarget = Target; }

private:
    bool TrySnapToActor_Game(const FHitResult& HitResult);

    UPROPERTY()
    TObjectPtr<AActor> SecondarySnapTarget;
};
