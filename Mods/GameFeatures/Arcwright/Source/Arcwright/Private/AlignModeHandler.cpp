#include "AlignModeHandler.h"

#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightHandlerBuild.h"
#include "ArcwrightHandlerLinks.h"
#include "ArcwrightLog.h"
#include "Arcwright_Helpers.h"
#include "Engine/HitResult.h"
#include "Engine/StaticMesh.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSHologram.h"

namespace
{
    constexpr float MinCurveStrength = 0.15f;
    constexpr float MaxCurveStrength = 5.0f;
    constexpr float CurveStrengthStep = 0.1f;
    // How far along the aim the ray looks for the anchor's plane while the aim meets nothing.
    constexpr double AimRayLength = 100000.0;
    // The game's placement may leave a hit hologram this far off the anchor's height.
    constexpr float PlaneTolerance = 1.0f;
}

void UAlignModeHandler::Initialise(AKSBuildGun* InBuildGun, UArcwrightGameInstanceModule* InGameInstanceModule)
{
    // Initialised again, the handler first gives up the anchor, indicators and bridge it made.
    if (GameInstanceModule != nullptr)
    {
        OnCancel_Implementation();
    }
    const FArcwrightHandlerLinks Links{.BuildGun = BuildGun,
                                       .GameInstanceModule = GameInstanceModule,
                                       .CachedHologram = CachedHologram,
                                       .HoloParams = HoloParams,
                                       .PlayerInventory = PlayerInventory,
                                       .HitResultPtr = &HitResultPtr};
    bLinksCached = ArcwrightHandlerLinks::Cache(Links, InBuildGun, InGameInstanceModule);
    if (!bLinksCached)
    {
        return;
    }

    PlaneMesh = Cast<UStaticMesh>(
        StaticLoadObject(UStaticMesh::StaticClass(), nullptr, TEXT("/Engine/BasicShapes/Plane.Plane")));
    if (PlaneMesh == nullptr)
    {
        ARCWRIGHT_LOG(Warning, "Initialise: Failed to pre-load indicator plane mesh.");
    }
    IndicatorMaterial = InGameInstanceModule->AlignDirectionIndicatorMaterial;
    if (IndicatorMaterial == nullptr)
    {
        ARCWRIGHT_LOG(Warning, "Initialise: AlignDirectionIndicatorMaterial not assigned.");
    }
    IndicatorMaterialInactive = InGameInstanceModule->AlignDirectionIndicatorMaterialInactive;
    if (IndicatorMaterialInactive == nullptr)
    {
        ARCWRIGHT_LOG(Warning, "Initialise: AlignDirectionIndicatorMaterialInactive not assigned.");
    }
}

void UAlignModeHandler::OnPrimaryFire_Implementation()
{
    if (!IsInitialised())
    {
        return;
    }
    if (bPrimaryFireClicked)
    {
        // The group is built with the tick held, so nothing moves while it is made.
        GameInstanceModule->PauseModeTickTimer();
        // A failed attempt gives its children up so that the next click starts afresh from the anchor, which
        // stays until the group is built.
        if (ArcwrightHandlerBuild::BuildGroup(
                CachedHologram, [this] { return Finalise(); }, [this] { return Construct(); },
                TEXT("AlignMode: Finalise() failed."), TEXT("AlignMode: Construct() failed.")))
        {
            // The children were the group's pieces, now built.
            Arcwright_Helpers::CleanupHologram(CachedHologram, false);
            Execute_OnCancel(this);
            return;
        }
        GameInstanceModule->ResumeModeTickTimer();
        return;
    }

    if (CachedHologram->GetPlacementMaterialState() == EKSHologramMaterialState::Invalid)
    {
        return;
    }
    const FTransform Transform = CachedHologram->GetActorTransform();
    AKSHologram* const Anchor = Arcwright_Helpers::SpawnHologram(CachedHologram, Transform);
    if (Anchor == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Failed to spawn anchor hologram.");
        return;
    }
    CachedInitialHologram = Anchor;
    Anchor->SetActorRotation(Transform.GetRotation().Rotator());
    Anchor->SetActorHiddenInGame(false);
    // The anchor must know which of its sides the game found touching something.
    Arcwright_Helpers::CopyBlockedZoopDirectionMask(CachedHologram, Anchor);
    bPrimaryFireClicked = true;
    AlignPlane = FPlane(FVector::UpVector, FVector::UpVector | Transform.GetTranslation());

    BuildValidDirectionsArray();
    CreateDirectionIndicator();
    CreateMainHologramIndicator();
    CreateSplinePreviewISM();
    GameInstanceModule->StartModeTickTimer();
}

void UAlignModeHandler::OnTick_Implementation(float DeltaTime)
{
    (void)DeltaTime;
    const FHitResult* const HitResult = GetHitResult();
    if (!IsInitialised() || !bPrimaryFireClicked || HitResult == nullptr || !IsValid(CachedInitialHologram))
    {
        return;
    }
    if (!CachedHologram->IsHologramLocked())
    {
        if (HitResult->bBlockingHit)
        {
            // The game placed and snapped the hologram; it only has to stay at the anchor's height.
            const FVector Location = CachedHologram->GetActorLocation();
            const float Offset = float((AlignPlane.GetNormal() | Location) - AlignPlane.W);
            if (FMath::Abs(Offset) > PlaneTolerance)
            {
                CachedHologram->SetActorLocation(Location - double(Offset) * FVector::UpVector);
            }
        }
        else
        {
            FVector Intersection;
            if (!IntersectAimWithPlane(*HitResult, Intersection))
            {
                return;
            }
            CachedHologram->SetActorLocation(Intersection);
        }
    }
    UpdateSplinePreview();
}

bool UAlignModeHandler::IntersectAimWithPlane(const FHitResult& HitResult, FVector& OutIntersection) const
{
    // Only the direction comes from the game's trace. The ray is then made AimRayLength long,
    // because the trace itself may stop short of the plane. A plane behind the start or beyond
    // that length gives false.
    const FVector Direction = (HitResult.TraceEnd - HitResult.TraceStart).GetSafeNormal();
    return FMath::SegmentPlaneIntersection(HitResult.TraceStart, HitResult.TraceStart + AimRayLength * Direction,
                                           AlignPlane, OutIntersection);
}

bool UAlignModeHandler::ShouldOverrideHologramLocationAndRotation_Implementation()
{
    const FHitResult* const HitResult = GetHitResult();
    // Takes over from the game only while the aim meets nothing. On a hit the game's own placement
    // and snapping stand, and the tick corrects just the height.
    return bPrimaryFireClicked && HitResult != nullptr && !HitResult->bBlockingHit;
}

bool UAlignModeHandler::IsInitialised() const
{
    return bLinksCached && IsValid(BuildGun) && IsValid(CachedHologram);
}

const FHitResult* UAlignModeHandler::GetHitResult() const
{
    // The aim lives in the gun: once the gun is gone, so is the aim.
    return IsValid(BuildGun) ? HitResultPtr : nullptr;
}

FVector UAlignModeHandler::GetOverrideLocation_Implementation(const FHitResult& HitResult)
{
    FVector Intersection;
    // This must return some location, so it falls back to that of the hit result when the aim
    // misses the plane.
    return IntersectAimWithPlane(HitResult, Intersection) ? Intersection : HitResult.Location;
}

UInstancedStaticMeshComponent* UAlignModeHandler::GetCachedISM_Implementation()
{
    return SplinePreviewISM;
}

void UAlignModeHandler::OnCancel_Implementation()
{
    // Comes before the null check, so the anchor and the preview are removed even when the module
    // is gone and the timer cannot be stopped.
    Cleanup();
    if (ARCWRIGHT_IS_NULL(GameInstanceModule))
    {
        return;
    }
    GameInstanceModule->StopModeTickTimer();
}

void UAlignModeHandler::Cleanup()
{
    bPrimaryFireClicked = false;
    if (IsValid(CachedInitialHologram))
    {
        Arcwright_Helpers::CleanupHologram(CachedInitialHologram, true);
    }
    CachedInitialHologram = nullptr;
    DestroyDirectionIndicator();
    DestroyMainHologramIndicator();
    DestroySplinePreviewISM();
    InvalidateBridgeCache();
    SplinePositions.Empty();
    SplineHeadings.Empty();
    ValidDirections.Empty();
    CurrentTargetDirection = EHologramZoopDirections::None;
    DirectionIndex = 0;
}

void UAlignModeHandler::IncreaseCurveStrength()
{
    SetCurveStrength(CurveStrength + CurveStrengthStep);
}

void UAlignModeHandler::DecreaseCurveStrength()
{
    SetCurveStrength(CurveStrength - CurveStrengthStep);
}

float UAlignModeHandler::GetCurveStrength() const
{
    return CurveStrength;
}

void UAlignModeHandler::SetCurveStrength(float NewStrength)
{
    // Clamped rather than refused: a step down from 0.2 would give 0.1 and ends at 0.15, and the
    // next step up then gives 0.25.
    CurveStrength = FMath::Max(FMath::Min(NewStrength, MaxCurveStrength), MinCurveStrength);
    // Called even when the clamp leaves the value unchanged, so a bridge cached under an earlier
    // strength is not reused.
    InvalidateBridgeCache();
}
