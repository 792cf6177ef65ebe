#include "CurvedRowModeHandler.h"

#include "Arcwright_Helpers.h"
#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightHandlerBuild.h"
#include "ArcwrightHandlerLinks.h"
#include "ArcwrightLog.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSHologram.h"

namespace
{
    FVector GetRootLocation(const AActor* Actor)
    {
        const USceneComponent* const Root = Actor->GetRootComponent();
        return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
    }
}

void UCurvedRowModeHandler::Initialise(AKSBuildGun* InBuildGun, UArcwrightGameInstanceModule* InGameInstanceModule)
{
    // Initialised again, the handler first gives up what it made for the hologram it held.
    if (GameInstanceModule != nullptr)
    {
        OnCancel_Implementation();
    }
    CachedISM = nullptr;
    const FArcwrightHandlerLinks Links{.BuildGun = BuildGun,
                                       .GameInstanceModule = GameInstanceModule,
                                       .CachedHologram = CachedHologram,
                                       .HoloParams = HoloParams,
                                       .PlayerInventory = PlayerInventory,
                                       .HitResultPtr = &HitResultPtr,
                                       .CurveParamsPtr = &CurveParamsPtr,
                                       .LastCurveParams = &LastCurveParams};
    bLinksCached = ArcwrightHandlerLinks::Cache(Links, InBuildGun, InGameInstanceModule);
}

void UCurvedRowModeHandler::OnPrimaryFire_Implementation()
{
    // A handler whose Initialise stopped early has nothing to place.
    if (!IsInitialised())
    {
        return;
    }
    if (bPrimaryFireClicked)
    {
        OnSecondClick();
    }
    else
    {
        OnFirstClick();
    }
}

void UCurvedRowModeHandler::OnFirstClick()
{
    // The group the hologram shows cannot be paid for.
    if (CachedHologram->GetPlacementMaterialState() == EKSHologramMaterialState::Invalid)
    {
        return;
    }
    bPrimaryFireClicked = true;
    // Stored before the tick starts, so the first tick compares the hologram against this
    // transform and does not take it for a move.
    CachedTransform = GetHologramTransform();
    UInstancedStaticMeshComponent* const ISM = Arcwright_Helpers::GetISMFromHolo(CachedHologram);
    if (ARCWRIGHT_IS_NULL(ISM))
    {
        return;
    }
    CachedISM = ISM;
    // The tick intersects the aim with these planes, so they must exist before the timer starts.
    RecalculateZoopPlane();
    GameInstanceModule->StartModeTickTimer();
}

// The tick is paused so that it cannot change the preview or the count while children are spawned
// from them. When BuildGroup returns true, OnCancel stops the timer; otherwise the tick resumes
// and the row stays up for another try.
void UCurvedRowModeHandler::OnSecondClick()
{
    GameInstanceModule->PauseModeTickTimer();
    if (ArcwrightHandlerBuild::BuildGroup(
            CachedHologram, [this] { return Finalise(); }, [this] { return Construct(); },
            TEXT("Failed to finalise Zoop mode."), TEXT("Failed to construct Zoop.")))
    {
        ICurveModeHandler::Execute_OnCancel(this);
        return;
    }
    GameInstanceModule->ResumeModeTickTimer();
}

bool UCurvedRowModeHandler::Finalise()
{
    if (!IsInitialised())
    {
        return false;
    }
    if (!ArcwrightHandlerBuild::CanBuildGroup(CachedHologram, PlayerInventory, BuildGun))
    {
        GameInstanceModule->ResumeModeTickTimer();
        return false;
    }
    // The rows can still be empty if no tick has filled them, so they are computed before the
    // piece list is used.
    if (GetPieceTransforms().IsEmpty())
    {
        RecalculateCurvedTransforms();
    }
    const TArray<FTransform>& Pieces = GetPieceTransforms();
    // Instance k shows piece k; an instance without a piece has nothing to build.
    const int32 NumPieces = FMath::Min(GetNumPreviewInstances(), Pieces.Num());
    for (int32 Index = 0; Index < NumPieces; ++Index)
    {
        // Built from the same row transform and offset helper as a preview piece, relative to the
        // transform the hologram was last seen at.
        const FTransform World = MakeISMTransform(Pieces[Index], CachedTransform, HoloParams);
        if (ArcwrightHandlerBuild::SpawnPieceChild(CachedHologram, World) == nullptr)
        {
            ARCWRIGHT_LOG(Error, "Failed to spawn child hologram at transform: %s", *World.ToString());
            return false;
        }
    }
    return true;
}

bool UCurvedRowModeHandler::Construct()
{
    if (!IsInitialised())
    {
        return false;
    }
    return ArcwrightHandlerBuild::Construct(BuildGun, CachedHologram, GetWorld(),
                                            ArcwrightHandlerBuild::RowConstructTexts);
}

void UCurvedRowModeHandler::OnCancel_Implementation()
{
    bPrimaryFireClicked = false;
    bDirectionLocked = false;
    bTrackAlongRay = false;
    ClosestIndex = -2;
    // A hologram that is gone took its preview with it; children stand only while a click builds the group.
    if (IsValid(CachedHologram))
    {
        Arcwright_Helpers::ClearAllZoopISMs(CachedHologram);
    }
    EmptyRows();
    if (IsValid(CachedHologram))
    {
        Arcwright_Helpers::CleanupHologram(CachedHologram, false);
    }
    if (ARCWRIGHT_IS_NULL(GameInstanceModule))
    {
        return;
    }
    GameInstanceModule->StopModeTickTimer();
}

UInstancedStaticMeshComponent* UCurvedRowModeHandler::GetCachedISM_Implementation()
{
    return CachedISM;
}

bool UCurvedRowModeHandler::IsInitialised() const
{
    return bLinksCached && IsValid(BuildGun) && IsValid(CachedHologram);
}

bool UCurvedRowModeHandler::ShouldOverrideHologramLocationAndRotation_Implementation()
{
    return bPrimaryFireClicked;
}

void UCurvedRowModeHandler::OverrideSnappedLocation_Implementation(AKSHologram* Hologram,
                                                                   const FHitResult& HitResult)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return;
    }
    const AActor* const Snapped = HitResult.GetActor();
    if (Snapped == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Snapped actor is null.");
        return;
    }
    if (!IsInitialised())
    {
        return;
    }
    const USceneComponent* const SnappedRoot = Snapped->GetRootComponent();
    // The offset points from the snapped building to the hologram, and its dominant axis in the
    // building's own frame tells which side the row continues on.
    const FVector Offset = GetRootLocation(Hologram) - GetRootLocation(Snapped);
    const EHologramZoopDirections Direction =
        SnappedRoot != nullptr ? GetZoopDirection(Offset, SnappedRoot->GetUpVector(), SnappedRoot->GetForwardVector(),
                                                  SnappedRoot->GetRightVector())
                               : GetZoopDirection(Offset, FVector::UpVector, FVector::ForwardVector,
                                                  FVector::RightVector);
    if (!IsAllowedDirection(Direction))
    {
        return;
    }
    const FTransform SnappedTransform =
        SnappedRoot != nullptr ? SnappedRoot->GetComponentTransform() : FTransform::Identity;
    // Starts from the building's transform rather than the hologram's, so the new piece continues
    // the curve with the live angle and bend axis.
    FTransform Next = Arcwright_Helpers::GetNextCurvedTransform(SnappedTransform, HoloParams, Direction,
                                                                LiveParams().RotationAngle, LiveParams().BendAxis);
    ApplySnapOffset(Next, Direction);
    Hologram->SetActorLocationAndRotation(Next.GetTranslation(), Next.Rotator(), false, nullptr,
                                          ETeleportType::None);
}

// Null until a module is cached, so callers must be ready for a handler without a world.
UWorld* UCurvedRowModeHandler::GetWorld() const
{
    return GameInstanceModule != nullptr ? GameInstanceModule->GetWorld() : nullptr;
}

// Each piece is derived from the one before it, so the turn accumulates along the row. Starting at
// identity makes the result independent of where the hologram stands: moving it needs new planes
// but no new row. The direction and live parameters must therefore be set before this is called.
void UCurvedRowModeHandler::RecalculateCurvedTransforms()
{
    CurvedTransforms.Empty();
    CurvedTransforms.Reserve(MaxZoops);
    FTransform Piece = FTransform::Identity;
    for (int32 Index = 0; Index < MaxZoops; ++Index)
    {
        Piece = Arcwright_Helpers::GetNextCurvedTransform(Piece, HoloParams, ZoopDirection,
                                                          LiveParams().RotationAngle, LiveParams().BendAxis);
        CurvedTransforms.Add(Piece);
    }
    // The straight distance between the first two pieces, not the length along the curve. The aim
    // searches use it as the row's spacing.
    ZoopSpacing = CurvedTransforms.IsValidIndex(1)
                      ? float(FVector::Dist(CurvedTransforms[0].GetTranslation(), CurvedTransforms[1].GetTranslation()))
                      : 0.0f;
}

void UCurvedRowModeHandler::EmptyRows()
{
    CurvedTransforms.Empty();
}

void UCurvedRowModeHandler::ApplySnapOffset(FTransform& Transform, EHologramZoopDirections Direction) const
{
    (void)Transform;
    (void)Direction;
}

// The offset is applied in the hologram's frame first, and only then is the piece placed in the
// world. With no offset and no rotation, a local (800, 0, 0) and a cached location of (1000, 0, 0)
// give (1800, 0, 0).
FTransform UCurvedRowModeHandler::MakeISMTransform(const FTransform& Local, const FTransform& Cached,
                                                   const FArcwrightHoloParams& Params) const
{
    FTransform Piece = Local;
    Arcwright_Helpers::ApplyConstructionOffset(Piece, Params, ZoopDirection);
    return Piece * Cached;
}

// Counts only pieces beyond the hologram, so zero means that just the hologram itself would be
// built.
int32 UCurvedRowModeHandler::GetNumPreviewInstances() const
{
    return CachedISM != nullptr ? CachedISM->GetInstanceCount() : 0;
}

FTransform UCurvedRowModeHandler::GetHologramTransform() const
{
    const USceneComponent* const Root = CachedHologram->GetRootComponent();
    return Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
}
