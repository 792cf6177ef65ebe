#pragma once

#include "CoreMinimal.h"
#include "ArcwrightHoloParams.h"
#include "ArcwrightParameters.h"
#include "CurveModeHandler.h"
#include "Hologram/HologramZoopDirections.h"
#include "UObject/Object.h"

#include "CircleModeHandler.generated.h"

class AKSBuildGun;
class AKSHologram;
class UArcwrightGameInstanceModule;
class UInstancedStaticMeshComponent;
class UKSInventoryComponent;

// The Circle sub-mode: a ring of NumCircleSides pieces, each side one piece wide, shown around the player's
// hologram on the hologram's own instanced mesh, so the ring travels with the hologram while the game keeps
// placing it. Every click builds the hologram with the ring and shows a fresh ring for the next one.
UCLASS()
class ARCWRIGHT_API UCircleModeHandler : public UObject, public ICurveModeHandler
{
    GENERATED_BODY()

public:
    // Caches what the handler needs, stopping at the first missing link; then shows the ring and starts the tick.
    UFUNCTION(BlueprintCallable, Category = "Arcwright")
    void Initialise(AKSBuildGun* InBuildGun, UArcwrightGameInstanceModule* InGameInstanceModule);

    virtual void OnPrimaryFire_Implementation() override;
    virtual void OnTick_Implementation(float DeltaTime) override;
    virtual void OnCancel_Implementation() override;
    virtual UInstancedStaticMeshComponent* GetCachedISM_Implementation() override;

protected:
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright")
    TObjectPtr<AKSBuildGun> BuildGun;

private:
    // The ring's pieces around Center in its plane, each facing outwards: false, leaving OutTransforms alone, for
    // an odd count or fewer than four sides.
    static bool CalculateCircleTransforms(TArray<FTransform>& OutTransforms, FVector Center, float Width,
                                          int32 NumSides);
    // Lays the ring out for the live side count and shows it; a count the ring cannot take keeps the ring shown.
    void UpdateCircleTransforms();
    // The live side count, but no more than a frame can lay out, show and build, which is logged once each time
    // the count is set beyond it.
    int32 GetNumRingSides();
    // Checks that the group can be built and paid for, then spawns a child hologram on every ring piece.
    bool Finalise();
    bool Construct();
    // Takes the ring and the children away; the hologram stays.
    void Cleanup();
    // The last Initialise ran to its end, and the gun and the hologram it found are still there; otherwise
    // clicks and ticks have nothing to work on.
    bool IsInitialised() const;

    UPROPERTY()
    TObjectPtr<UArcwrightGameInstanceModule> GameInstanceModule;

    UPROPERTY()
    TObjectPtr<AKSHologram> CachedHologram;

    // Holds exactly one instance per ring piece, in ring order, once a ring was laid out.
    UPROPERTY()
    TObjectPtr<UInstancedStaticMeshComponent> CachedISM;

    FArcwrightHoloParams HoloParams;

    UPROPERTY()
    TObjectPtr<UKSInventoryComponent> PlayerInventory;

    // The module's live parameters.
    FArcwrightParameters* CurveParamsPtr = nullptr;
    // The parameters the ring was last laid out with.
    FArcwrightParameters LastCurveParams;
    EHologramZoopDirections CircleDirection = EHologramZoopDirections::Forward;
    // The last Initialise found every link.
    bool bLinksCached = false;
    // The side count beyond the bound that was last logged; 0 while the count is within it.
    int32 RingSidesBoundLoggedFor = 0;
};
