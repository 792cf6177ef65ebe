#include "AlignModeHandler.h"

#include "ArcwrightLog.h"
#include "Arcwright_Helpers.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Hologram/KSHologram.h"
#include "SplineTileChainSolver.h"

#include <cmath>

namespace
{
    // The target has to move this far (squared), or turn past this cosine (about 2 degrees), before the bridge
    // is computed again.
    constexpr double RecomputeDistanceSquared = 225.0;
    constexpr double RecomputeTurnCosine = double(0.9994f);
    // Nearer than this many tiles the anchor and target overlap: no bridge fits.
    constexpr float MinTilesApart = 1.2f;
    // A target this nearly in line with the anchor's direction, and turned as little, takes a straight run.
    constexpr float StraightTurnLimit = 0.052f;
    // This is the cosine of about 3 degrees, and StraightTurnLimit is about 3 degrees in radians,
    // so position and heading get the same tolerance.
    constexpr double StraightAlignment = double(0.9986f);

    TVector2<double> ToXY(const FVector& Vector)
    {
        return TVector2<double>(Vector.X, Vector.Y);
    }
}

void UAlignModeHandler::CreateSplinePreviewISM()
{
    SplinePreviewISM = Arcwright_Helpers::GetISMFromHolo(CachedHologram);
    if (SplinePreviewISM == nullptr)
    {
        ARCWRIGHT_LOG(Warning, "CreateSplinePreviewISM: no ISM found on hologram.");
    }
}

void UAlignModeHandler::DestroySplinePreviewISM()
{
    // The target hologram that is gone took its preview with it.
    if (IsValid(SplinePreviewISM))
    {
        SplinePreviewISM->ClearInstances();
    }
    SplinePreviewISM = nullptr;
}

// Forward and backward run along the piece's depth, and None falls into the same case.
float UAlignModeHandler::ComputeStrideForDirection(EHologramZoopDirections Direction) const
{
    switch (Direction)
    {
    case EHologramZoopDirections::Left:
    case EHologramZoopDirections::Right:
        return HoloParams.Width;
    case EHologramZoopDirections::Up:
    case EHologramZoopDirections::Down:
        return HoloParams.Height;
    default:
        return HoloParams.Depth;
    }
}

void UAlignModeHandler::InvalidateBridgeCache()
{
    // IsBridgeCurrent compares only the target's position and heading, so any other change that
    // affects the bridge, such as a new direction, has to come through here to take effect.
    LastTarget = FVector(UE_MAX_FLT, 0.0, 0.0);
    LastForward = FVector2D(UE_MAX_FLT, 0.0);
}

void UAlignModeHandler::UpdateSplinePreview()
{
    if (CachedHologram == nullptr || CachedInitialHologram == nullptr)
    {
        return;
    }
    const FVector TargetLocation = CachedHologram->GetActorLocation();
    const FVector Forward = CachedHologram->GetActorForwardVector();
    const FVector2D ForwardXY(Forward.X, Forward.Y);
    // A target that points straight up or down has no heading in XY. Its zero vector gives a dot
    // product of 0, so the bridge is then computed on every call.
    const FVector2D TargetForward =
        ForwardXY.SizeSquared() > 1e-8 ? ForwardXY / ForwardXY.Size() : FVector2D(0.0, 0.0);
    if (!IsBridgeCurrent(TargetLocation, TargetForward))
    {
        LastTarget = TargetLocation;
        LastForward = TargetForward;
        ComputeBridge(TargetLocation, TargetForward);
    }
    ShowBridge();
}

bool UAlignModeHandler::IsBridgeCurrent(const FVector& TargetLocation, const FVector2D& TargetForward) const
{
    // The distance is measured from the target of the last computation, not of the last tick, so
    // slow movement adds up until it passes 15 units. Both headings have unit length, which makes
    // their dot product the cosine of the turn.
    return (TargetLocation - LastTarget).SizeSquared() < RecomputeDistanceSquared &&
           (TargetForward | LastForward) >= RecomputeTurnCosine;
}

void UAlignModeHandler::ComputeBridge(const FVector& TargetLocation, const FVector2D& TargetForward)
{
    // Emptied before any early return, so an invalid bridge leaves no old pieces for ShowBridge to
    // draw.
    SplinePositions.Reset();
    SplineHeadings.Reset();
    const FVector AnchorLocation = CachedInitialHologram->GetActorLocation();
    const TVector2<double> Anchor = ToXY(AnchorLocation);
    const TVector2<double> Target = ToXY(TargetLocation);
    const float TileLength = ComputeStrideForDirection(CurrentTargetDirection);
    const TVector2<double> Offset = Target - Anchor;
    const float Distance = float(Offset.Size());
    // A piece without length along the bridge cannot span anything.
    if (!(TileLength > 0.0f) || Distance < MinTilesApart * TileLength)
    {
        bSplineValid = false;
        return;
    }

    // The direction is local to the anchor, so it is turned with the anchor before its heading is
    // taken.
    const FVector Leaving = CachedInitialHologram->GetActorQuat()
                                .RotateVector(Arcwright_Helpers::GetZoopDirectionAsVector(CurrentTargetDirection))
                                .GetSafeNormal();
    const float StartHeading = float(std::atan2(Leaving.Y, Leaving.X));
    const float EndHeading = float(std::atan2(TargetForward.Y, TargetForward.X));
    const TVector2<double> Towards =
        Offset.SizeSquared() > 1e-8 ? Offset / double(Distance) : TVector2<double>(0.0, 0.0);
    // Sine and cosine wrap the difference into -180 to 180 degrees: from 170 to -170 the turn is
    // 20, not -340.
    const float Turn = float(std::atan2(std::sin(EndHeading - StartHeading), std::cos(EndHeading - StartHeading)));
    const TVector2<double> StartDirection(std::cos(StartHeading), std::sin(StartHeading));

    if (FMath::Abs(Turn) < StraightTurnLimit && (Towards | StartDirection) > StraightAlignment)
    {
        // The anchor and target fill both ends, hence one piece fewer than there are tile lengths.
        // A distance of 2000 with tiles of 500 gives 4 - 1 = 3 pieces, at 500, 1000 and 1500. At
        // 1.2 tiles the count is 0, which still is a valid bridge.
        const int32 NumPieces = FMath::Max(FMath::RoundToInt(Distance / TileLength) - 1, 0);
        for (int32 Index = 1; Index <= NumPieces; ++Index)
        {
            SplinePositions.Add(Anchor + StartDirection * double(float(Index) * TileLength));
            SplineHeadings.Add(StartHeading);
        }
        bSplineValid = true;
        return;
    }
    bSplineValid = FSplineTileChainSolver::Solve(Anchor, StartHeading, Target, EndHeading, TileLength,
                                                 CurveStrength, SplinePositions, SplineHeadings);
}

void UAlignModeHandler::ShowBridge()
{
    if (SplinePreviewISM == nullptr)
    {
        return;
    }
    SplinePreviewISM->ClearInstances();
    const double AnchorHeight = CachedInitialHologram->GetActorLocation().Z;
    for (int32 Index = 0; Index < SplinePositions.Num(); ++Index)
    {
        const double Yaw = double(FMath::RadiansToDegrees(SplineHeadings[Index]));
        const FQuat Rotation = FRotator(0.0, Yaw, 0.0).Quaternion();
        // The mesh offset is taken off in the piece's own rotation: an offset of (0, 0, 50) puts
        // the instance 50 below the piece's position. The final argument of AddInstance marks the
        // transform as world space.
        const FVector Translation = FVector(SplinePositions[Index].X, SplinePositions[Index].Y, AnchorHeight) +
                                    Rotation.RotateVector(-HoloParams.HologramISMOffset);
        SplinePreviewISM->AddInstance(FTransform(Rotation, Translation, FVector::OneVector), true);
    }
}
