#pragma once

#include "CoreMinimal.h"
#include "ArcwrightHoloParams.h"
#include "CurveModeHandler.h"
#include "Hologram/HologramZoopDirections.h"
#include "Math/Plane.h"
#include "UObject/Object.h"

#include "AlignModeHandler.generated.h"

class AKSBuildGun;
class AKSHologram;
class UArcwrightGameInstanceModule;
class UInstancedStaticMeshComponent;
class UKSInventoryComponent;
class UMaterialInterface;
class UStaticMesh;
class UStaticMeshComponent;
struct FHitResult;

// The Align sub-mode: a bridge of equal pieces from an anchor piece, left by the first click, to the hologram,
// which follows the aim over the anchor's horizontal plane. The second click builds the bridge, the hologram
// and a piece in place of the anchor as one group.
UCLASS()
class ARCWRIGHT_API UAlignModeHandler : public UObject, public ICurveModeHandler
{
    GENERATED_BODY()

public:
    // The side of the anchor the bridge leaves from; None before the first click.
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright|Align")
    EHologramZoopDirections CurrentTargetDirection = EHologramZoopDirections::None;

    UFUNCTION(BlueprintCallable, Category = "Arcwright|Align")
    void Initialise(AKSBuildGun* InBuildGun, UArcwrightGameInstanceModule* InGameInstanceModule);

    virtual void OnPrimaryFire_Implementation() override;
    virtual void OnTick_Implementation(float DeltaTime) override;
    virtual void OnCancel_Implementation() override;
    virtual UInstancedStaticMeshComponent* GetCachedISM_Implementation() override;
    // While the aim meets nothing the hologram rides the anchor's plane, where the game would not put it.
    virtual bool ShouldOverrideHologramLocationAndRotation_Implementation() override;
    virtual FVector GetOverrideLocation_Implementation(const FHitResult& HitResult) override;

    // Shows the target and the anchor invalid while the bridge cannot be built or paid for.
    void ApplyPlacementFeedback();

    void CycleDirectionForward();
    void CycleDirectionBackward();

    void IncreaseCurveStrength();
    void DecreaseCurveStrength();
    float GetCurveStrength() const;

protected:
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright|Align")
    TObjectPtr<AKSBuildGun> BuildGun;

    // The anchor exists.
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright|Align")
    bool bPrimaryFireClicked = false;

private:
    friend struct FAlignModeHandlerTestAccess;

    void CreateSplinePreviewISM();
    // The tile length of a bridge that leaves the anchor that way.
    float ComputeStrideForDirection(EHologramZoopDirections Direction) const;
    void UpdateSplinePreview();
    // Keeps the current bridge until the target has moved or turned enough.
    bool IsBridgeCurrent(const FVector& TargetLocation, const FVector2D& TargetForward) const;
    void ComputeBridge(const FVector& TargetLocation, const FVector2D& TargetForward);
    void ShowBridge();
    void InvalidateBridgeCache();
    // The last Initialise ran to its end, and the gun and the hologram it found are still there; otherwise
    // clicks and ticks have nothing to work on.
    bool IsInitialised() const;
    // The gun's current aim; null once the gun is gone.
    const FHitResult* GetHitResult() const;
    // Where the aim ray crosses the anchor's plane.
    bool IntersectAimWithPlane(const FHitResult& HitResult, FVector& OutIntersection) const;
    // One child hologram per bridge piece and one in place of the anchor.
    bool Finalise();
    bool Construct();
    void Cleanup();
    void DestroySplinePreviewISM();
    void SetCurveStrength(float NewStrength);

    void BuildValidDirectionsArray();
    void CycleDirection(int32 Step);
    void CreateDirectionIndicator();
    void SetIndicatorTransform(UStaticMeshComponent* Component, EHologramZoopDirections Direction);
    // Shows the chosen direction's indicator in the active material and the others in the inactive one.
    void UpdateDirectionIndicatorTransform();
    void CreateMainHologramIndicator();
    void DestroyDirectionIndicator();
    void DestroyMainHologramIndicator();
    // A plane on the hologram, registered and attached to its root.
    UStaticMeshComponent* CreateIndicatorComponent(AKSHologram* Hologram, FName Name);

    UPROPERTY()
    TObjectPtr<UArcwrightGameInstanceModule> GameInstanceModule;

    const FHitResult* HitResultPtr = nullptr;

    // The build state's hologram: the target once the anchor exists.
    UPROPERTY()
    TObjectPtr<AKSHologram> CachedHologram;

    // The anchor.
    UPROPERTY()
    TObjectPtr<AKSHologram> CachedInitialHologram;

    UPROPERTY()
    TObjectPtr<UInstancedStaticMeshComponent> SplinePreviewISM;

    FArcwrightHoloParams HoloParams;
    // The defaults force a computation on the next tick.
    FVector LastTarget = FVector(UE_MAX_FLT, 0.0, 0.0);
    FVector2D LastForward = FVector2D(UE_MAX_FLT, 0.0);
    TArray<FVector2D> SplinePositions;
    TArray<float> SplineHeadings;
    bool bSplineValid = true;
    float CurveStrength = 0.55f;

    UPROPERTY()
    TObjectPtr<UKSInventoryComponent> PlayerInventory;

    // Direction bits in the order forward, right, backward, left, up, down.
    TArray<uint8> ValidDirections;
    int32 DirectionIndex = 0;
    FPlane AlignPlane = FPlane(0.0, 0.0, 0.0, 0.0);

    UPROPERTY()
    TArray<TObjectPtr<UStaticMeshComponent>> DirectionIndicators;

    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> MainHologramIndicator;

    UPROPERTY()
    TObjectPtr<UStaticMesh> PlaneMesh;

    UPROPERTY()
    TObjectPtr<UMaterialInterface> IndicatorMaterial;

    UPROPERTY()
    TObjectPtr<UMaterialInterface> IndicatorMaterialInactive;

    // The last Initialise found every link.
    bool bLinksCached = false;
};
