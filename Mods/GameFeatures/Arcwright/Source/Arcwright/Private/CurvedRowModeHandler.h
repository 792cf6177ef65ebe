#pragma once

#include "CoreMinimal.h"
#include "ArcwrightHoloParams.h"
#include "ArcwrightParameters.h"
#include "CurveModeHandler.h"
#include "Hologram/HologramZoopDirections.h"
#include "Math/Plane.h"
#include "UObject/Object.h"

#include "CurvedRowModeHandler.generated.h"

class AKSBuildGun;
class AKSHologram;
class UArcwrightGameInstanceModule;
class UInstancedStaticMeshComponent;
class UKSInventoryComponent;
struct FHitResult;

// A curved row of pieces placed with two clicks. The first click fixes the player's hologram; the mode tick then
// follows the aim, picks the direction the row runs, counts the pieces aimed at and previews them on the
// hologram's own instanced meshes; the second click spawns a child hologram per previewed piece and builds the
// group. The Zoop and Parallel sub-modes share all of this and differ in what their preview holds.
UCLASS(Abstract)
class ARCWRIGHT_API UCurvedRowModeHandler : public UObject, public ICurveModeHandler
{
    GENERATED_BODY()

public:
    // Caches what the handler needs; stops at the first missing link. The tick starts with the first click.
    UFUNCTION(BlueprintCallable, Category = "Arcwright")
    void Initialise(AKSBuildGun* InBuildGun, UArcwrightGameInstanceModule* InGameInstanceModule);

    virtual void OnPrimaryFire_Implementation() override;
    virtual void OnTick_Implementation(float DeltaTime) override;
    virtual void OnCancel_Implementation() override;
    virtual UInstancedStaticMeshComponent* GetCachedISM_Implementation() override;
    virtual bool ShouldOverrideHologramLocationAndRotation_Implementation() override;
    // Puts a hologram that snapped onto a building where the next piece of a row from that building goes.
    virtual void OverrideSnappedLocation_Implementation(AKSHologram* Hologram, const FHitResult& HitResult) override;

    // The module's world.
    virtual UWorld* GetWorld() const override;

    // Checks that the group can be built and paid for, then spawns a child hologram on every previewed piece.
    bool Finalise();
    // Builds the hologram with its children: here on a standalone or listen server, through the server on a
    // client.
    bool Construct();

protected:
    // Refills the preview with Count pieces; false ends the tick before the count is taken.
    virtual bool RebuildPreview(int32 Count) = 0;
    // The count once the row was recomputed.
    virtual int32 ReadCountAfterRowChange(int32 Count) const = 0;
    // The transforms the preview instances show, in instance order.
    virtual const TArray<FTransform>& GetPieceTransforms() const = 0;
    virtual void RecalculateCurvedTransforms();
    virtual void EmptyRows();
    // Recomputes the rows when a parameter that only the subclass reads has changed; true when it did.
    virtual bool UpdateForChangedParameters() { return false; }
    virtual void ApplySnapOffset(FTransform& Transform, EHologramZoopDirections Direction) const;

    // A row transform in the world: Local, offset as a wall in an up or down row needs, then placed by Cached.
    FTransform MakeISMTransform(const FTransform& Local, const FTransform& Cached,
                                const FArcwrightHoloParams& Params) const;
    const FArcwrightParameters& LiveParams() const { return *CurveParamsPtr; }
    int32 GetNumPreviewInstances() const;

    UPROPERTY()
    TObjectPtr<UArcwrightGameInstanceModule> GameInstanceModule;

    // The build gun's trace of the player's aim.
    const FHitResult* HitResultPtr = nullptr;
    FTransform CachedTransform = FTransform::Identity;

    UPROPERTY()
    TObjectPtr<AKSHologram> CachedHologram;

    UPROPERTY()
    TObjectPtr<UInstancedStaticMeshComponent> CachedISM;

    FArcwrightHoloParams HoloParams;

    UPROPERTY()
    TObjectPtr<UKSInventoryComponent> PlayerInventory;

    // One of the three planes through the hologram below, or null.
    FPlane* ActivePlane = nullptr;
    FPlane RightPlane;
    FPlane ForwardPlane;
    FPlane UpPlane;
    EHologramZoopDirections ZoopDirection = EHologramZoopDirections::None;
    bool bDirectionLocked = false;
    // The row leaves the active plane, so the count follows the aim ray.
    bool bTrackAlongRay = false;
    // -1 the hologram itself, -2 not tracked.
    int32 ClosestIndex = -2;
    FArcwrightParameters* CurveParamsPtr = nullptr;
    FArcwrightParameters LastCurveParams;
    // Element i is the (i+1)-th piece beyond the hologram, relative to it.
    TArray<FTransform> CurvedTransforms;
    int32 MaxZoops = 200;
    float ZoopSpacing = 0.0f;
    // Pieces shown beyond the hologram.
    int32 NumZoops = 0;

    UPROPERTY(BlueprintReadOnly, Category = "Arcwright")
    TObjectPtr<AKSBuildGun> BuildGun;

    // The hologram is fixed.
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright")
    bool bPrimaryFireClicked = false;

private:
    void OnFirstClick();
    void OnSecondClick();
    // Steps of the tick after the parameter checks; false ends the tick.
    bool FollowAim(int32& Count, bool& bRebuild);
    bool ChooseDirection(const FVector& Origin, const FVector& End, const FVector& Direction, const FVector& Location,
                         const FVector& Up, const FVector& Forward, const FVector& Right, float MinDistance,
                         int32& Count, bool& bRebuild);
    bool FollowRow(const FVector& Origin, const FVector& End, const FVector& Direction, int32& Count, bool& bRebuild);
    void CountAtIntersection(const FVector& Point, int32& Count, bool& bRebuild);
    void CountAlongRay(const FVector& Origin, const FVector& Direction, int32& Count, bool& bRebuild);
    void PlayCountSound() const;

    void RecalculateZoopPlane();
    FPlane* SelectActivePlaneForDirection(EHologramZoopDirections Direction);
    void UpdateAimTracking();
    EHologramZoopDirections GetZoopDirection(const FVector& Offset, const FVector& Up, const FVector& Forward,
                                             const FVector& Right) const;
    bool IsAllowedDirection(EHologramZoopDirections Direction) const;
    // The last Initialise ran to its end, and the gun and the hologram it found are still there; otherwise
    // clicks and ticks have nothing to work on.
    bool IsInitialised() const;
    FTransform GetHologramTransform() const;

    // The last Initialise found every link.
    bool bLinksCached = false;
};
