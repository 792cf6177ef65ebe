/*
 * Turns the player's aim into a direction and a number of pieces on each mode tick. A tick first
 * absorbs changes to the hologram's transform and the live parameters, then follows the aim, and
 * finally refreshes the preview and commits the count. While no piece is shown, the aim picks the
 * direction from three planes through the hologram; after that the count comes either from where
 * the aim meets the active plane or from the piece closest to the aim ray. ClosestIndex,
 * ActivePlane and bTrackAlongRay carry the tracking state from tick to tick.
 */
#include "CurvedRowModeHandler.h"

#include "Arcwright_Helpers.h"
#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightLog.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/HitResult.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSHologram.h"

// The mode tick: how the row follows the player's aim.

namespace
{
    // Differences this small are treated as numeric noise; otherwise they would rebuild the planes
    // and the preview every tick.
    constexpr double TransformTolerance = 1e-4;
    constexpr double AimRayLength = 100000.0;
    // A vertical bend tracks along the ray when the aim runs almost along the plane or starts close to it.
    constexpr double AlongPlaneDot = 0.05;
    constexpr double NearPlaneDistance = 150.0;
    // The entry of the sound table played when the count changes.
    constexpr int32 CountSoundIndex = 1;
}

void UCurvedRowModeHandler::OnTick_Implementation(float DeltaTime)
{
    (void)DeltaTime;
    if (!IsInitialised())
    {
        return;
    }
    // Count is this tick's proposal, while NumZoops stays the last committed count. If the tick
    // ends early, NumZoops is untouched and the next tick compares against it again.
    int32 Count = NumZoops;
    bool bRebuild = false;

    const FTransform Current = GetHologramTransform();
    if (!Current.Equals(CachedTransform, TransformTolerance))
    {
        CachedTransform = Current;
        // ActivePlane points at one of the member planes, so it sees the new values without being
        // selected again. The row is relative to the hologram and stays valid.
        RecalculateZoopPlane();
        bRebuild = true;
    }

    const FArcwrightParameters& Live = LiveParams();
    if (Live.RotationAngle != LastCurveParams.RotationAngle || Live.BendAxis != LastCurveParams.BendAxis ||
        CurvedTransforms.IsEmpty())
    {
        RecalculateCurvedTransforms();
        LastCurveParams.RotationAngle = Live.RotationAngle;
        LastCurveParams.BendAxis = Live.BendAxis;
        if (ActivePlane != nullptr)
        {
            // A changed bend axis can move the same direction to another plane. This comes before
            // UpdateAimTracking, which measures the new row against the active plane.
            ActivePlane = SelectActivePlaneForDirection(ZoopDirection);
        }
        UpdateAimTracking();
        Count = ReadCountAfterRowChange(Count);
        bRebuild = true;
    }

    if (Live.InvertValidZoopDirections != LastCurveParams.InvertValidZoopDirections ||
        Live.ForcedZoopDirection != LastCurveParams.ForcedZoopDirection)
    {
        // A direction is chosen only while no piece is shown, so the preview has to go along with
        // the lock before the new rules can take effect.
        Arcwright_Helpers::ClearAllZoopISMs(CachedHologram);
        LastCurveParams.InvertValidZoopDirections = Live.InvertValidZoopDirections;
        LastCurveParams.ForcedZoopDirection = Live.ForcedZoopDirection;
        bDirectionLocked = false;
    }

    if (UpdateForChangedParameters())
    {
        bRebuild = true;
    }

    // A locked hologram skips the aim and keeps its count, but a rebuild requested above still
    // goes through.
    if (!CachedHologram->IsHologramLocked() && !FollowAim(Count, bRebuild))
    {
        return;
    }

    // Shows the hologram valid or invalid for the whole group.
    Arcwright_Helpers::CanAfford(CachedHologram, PlayerInventory, BuildGun);

    if (bRebuild && !RebuildPreview(Count))
    {
        return;
    }
    // Reached only once any needed rebuild has succeeded, so the sound plays for a count that the
    // preview already reflects.
    if (Count != NumZoops)
    {
        NumZoops = Count;
        PlayCountSound();
    }
}

bool UCurvedRowModeHandler::FollowAim(int32& Count, bool& bRebuild)
{
    const FVector Origin = HitResultPtr->TraceStart;
    const FVector Direction = (HitResultPtr->TraceEnd - HitResultPtr->TraceStart).GetSafeNormal();
    // The ray is extended from the trace's start, regardless of how far the trace itself reaches,
    // so distant points on a plane still count.
    const FVector End = Origin + AimRayLength * Direction;

    const USceneComponent* const RootComponent = CachedHologram->GetRootComponent();
    if (ARCWRIGHT_IS_NULL(RootComponent))
    {
        return false;
    }
    const FVector Up = RootComponent->GetUpVector();
    const FVector Forward = RootComponent->GetForwardVector();
    const FVector Right = RootComponent->GetRightVector();
    const FVector Location = RootComponent->GetComponentLocation();
    const int32 NumInstances = GetNumPreviewInstances();
    // Half the larger of depth and width, but at least 50 units. A depth of 800 and width of 400
    // give 400; a piece 40 by 40 gives 50.
    const float MinDistance = FMath::Max3(HoloParams.Depth, HoloParams.Width, 100.0f) * 0.5f;

    // Aiming back at the hologram before any piece shows lets the player pick another direction.
    FVector Intersection;
    if (NumInstances == 0 && bDirectionLocked && ActivePlane != nullptr &&
        FMath::SegmentPlaneIntersection(Origin, End, *ActivePlane, Intersection) &&
        (Intersection - Location).Size() < MinDistance)
    {
        bDirectionLocked = false;
    }

    // Once pieces are shown the direction is kept, so sweeping the aim across the hologram's axes
    // changes only the count.
    if (NumInstances == 0 && !bDirectionLocked)
    {
        return ChooseDirection(Origin, End, Direction, Location, Up, Forward, Right, MinDistance, Count, bRebuild);
    }
    return FollowRow(Origin, End, Direction, Count, bRebuild);
}

// Each plane the aim crosses proposes the direction from the hologram to the crossing point, and
// the nearest proposal that is allowed wins. Returning false ends the tick with the preview as it
// was.
bool UCurvedRowModeHandler::ChooseDirection(const FVector& Origin, const FVector& End, const FVector& Direction,
                                            const FVector& Location, const FVector& Up, const FVector& Forward,
                                            const FVector& Right, float MinDistance, int32& Count, bool& bRebuild)
{
    const FPlane* const Planes[] = {&RightPlane, &ForwardPlane, &UpPlane};
    bool bFound = false;
    FVector BestPoint = FVector::ZeroVector;
    float BestDistance = 0.0f;
    EHologramZoopDirections BestDirection = EHologramZoopDirections::None;
    for (const FPlane* const Plane : Planes)
    {
        FVector Point;
        if (!FMath::SegmentPlaneIntersection(Origin, End, *Plane, Point))
        {
            continue;
        }
        const EHologramZoopDirections Candidate = GetZoopDirection(Point - Location, Up, Forward, Right);
        const float Distance = float((Point - Origin).Size());
        // Ties keep the earlier plane.
        if (IsAllowedDirection(Candidate) && (!bFound || Distance < BestDistance))
        {
            bFound = true;
            BestPoint = Point;
            BestDistance = Distance;
            BestDirection = Candidate;
        }
    }
    // A point this close to the hologram says too little about the direction, so nothing is locked
    // yet.
    if (!bFound || (BestPoint - Location).Size() < MinDistance)
    {
        return false;
    }
    // The order matters: the plane and the row both depend on the direction, and UpdateAimTracking
    // needs both of them. It also sets bTrackAlongRay, which decides how the first count is taken.
    ZoopDirection = BestDirection;
    ActivePlane = SelectActivePlaneForDirection(BestDirection);
    RecalculateCurvedTransforms();
    UpdateAimTracking();
    bRebuild = true;
    bDirectionLocked = true;
    if (bTrackAlongRay)
    {
        CountAlongRay(Origin, Direction, Count, bRebuild);
    }
    else
    {
        CountAtIntersection(BestPoint, Count, bRebuild);
    }
    return true;
}

bool UCurvedRowModeHandler::FollowRow(const FVector& Origin, const FVector& End, const FVector& Direction,
                                      int32& Count, bool& bRebuild)
{
    if (ActivePlane == nullptr)
    {
        return false;
    }
    // An FPlane holds its normal in X, Y, Z and its offset along that normal in W. A dot product
    // below 0.05 means the aim is within about 3 degrees of the plane, where a tiny aim movement
    // would shift the intersection a long way.
    const FVector Normal(ActivePlane->X, ActivePlane->Y, ActivePlane->Z);
    const bool bNearPlane = FMath::Abs(Normal | Direction) < AlongPlaneDot ||
                            FMath::Abs((Normal | Origin) - ActivePlane->W) < NearPlaneDistance;
    if (bTrackAlongRay || (LiveParams().BendAxis == ECurveBendAxis::Vertical && bNearPlane))
    {
        CountAlongRay(Origin, Direction, Count, bRebuild);
        return true;
    }
    FVector Intersection;
    // When the aim misses the plane, the previous count stands and the tick carries on.
    if (FMath::SegmentPlaneIntersection(Origin, End, *ActivePlane, Intersection))
    {
        CountAtIntersection(Intersection, Count, bRebuild);
    }
    return true;
}

void UCurvedRowModeHandler::CountAtIntersection(const FVector& Point, int32& Count, bool& bRebuild)
{
    const int32 Index = Arcwright_Helpers::GetClosestIndexToIntersection(CachedTransform, ZoopSpacing, Point,
                                                                         CurvedTransforms, BuildGun->GetWorld());
    ClosestIndex = Index;
    // The index is zero-based beyond the hologram: -1 gives no pieces, and 4 gives five.
    Count = Index + 1;
    // Only ever adds a request, so a rebuild asked for earlier in the tick is not lost when the
    // count stays the same.
    bRebuild = bRebuild || Count != NumZoops;
}

void UCurvedRowModeHandler::CountAlongRay(const FVector& Origin, const FVector& Direction, int32& Count,
                                          bool& bRebuild)
{
    // Tracking was reset while pieces are shown, so the search resumes from the last of them: five
    // pieces give index 4. With no pieces it stays at -2.
    if (ClosestIndex <= -2 && NumZoops > 0)
    {
        ClosestIndex = NumZoops - 1;
    }
    int32 Found = -1;
    const ECurveRayTrackStatus Status = Arcwright_Helpers::GetClosestIndexToRay(
        CachedTransform, Origin, Direction, CurvedTransforms, ZoopSpacing, ClosestIndex, Found);
    // Leaves Count and bRebuild as the caller passed them.
    if (Status == ECurveRayTrackStatus::Unchanged)
    {
        return;
    }
    // Any other status falls back to the hologram itself, which makes the count zero.
    ClosestIndex = Status == ECurveRayTrackStatus::Found ? Found : -1;
    Count = ClosestIndex + 1;
    bRebuild = bRebuild || Count != NumZoops;
}

void UCurvedRowModeHandler::PlayCountSound() const
{
    // The sound is optional: a short table or an empty entry just plays nothing.
    const TArray<FArcwrightAudioEventEntry>& Entries = GameInstanceModule->AudioEventEntries;
    if (Entries.IsValidIndex(CountSoundIndex) && Entries[CountSoundIndex].AudioEvent != nullptr)
    {
        GameInstanceModule->PlayAudioEvent(Entries[CountSoundIndex].AudioEvent,
                                           CachedHologram->GetConstructionInstigator());
    }
}

void UCurvedRowModeHandler::RecalculateZoopPlane()
{
    if (ARCWRIGHT_IS_NULL(this->CachedHologram))
    {
        return;
    }
    const USceneComponent* const RootComponent = CachedHologram->GetRootComponent();
    if (ARCWRIGHT_IS_NULL(RootComponent))
    {
        return;
    }
    const FVector Location = RootComponent->GetComponentLocation();
    const FVector Up = RootComponent->GetUpVector();
    const FVector Forward = RootComponent->GetForwardVector();
    const FVector Right = RootComponent->GetRightVector();
    // The offset is the location projected onto the normal, which makes the plane pass through the
    // hologram. A normal of (0, 1, 0) at (100, 200, 50) gives 200.
    RightPlane = FPlane(Right, Right | Location);
    ForwardPlane = FPlane(Forward, Forward | Location);
    UpPlane = FPlane(Up, Up | Location);
}

// The chosen plane contains the axis the row starts along. For Forward, both RightPlane and
// UpPlane do, and the bend axis decides between them. The result points into this handler, so
// later plane updates show through it.
FPlane* UCurvedRowModeHandler::SelectActivePlaneForDirection(EHologramZoopDirections Direction)
{
    const bool bVerticalBend = LiveParams().BendAxis == ECurveBendAxis::Vertical;
    switch (Direction)
    {
    case EHologramZoopDirections::Forward:
    case EHologramZoopDirections::Backward:
        return bVerticalBend ? &RightPlane : &UpPlane;
    case EHologramZoopDirections::Left:
    case EHologramZoopDirections::Right:
        return bVerticalBend ? &ForwardPlane : &UpPlane;
    case EHologramZoopDirections::Up:
    case EHologramZoopDirections::Down:
        return bVerticalBend ? &RightPlane : &ForwardPlane;
    default:
        return &UpPlane;
    }
}

// Must run after the plane or the row changes. It forgets the tracked piece, because an index into
// the old row says nothing about the new one.
void UCurvedRowModeHandler::UpdateAimTracking()
{
    bTrackAlongRay = false;
    ClosestIndex = -2;
    if (ActivePlane == nullptr || CurvedTransforms.IsEmpty())
    {
        return;
    }
    // The plane's normal in the hologram's own frame.
    const FVector Axis = ActivePlane == &RightPlane     ? FVector(0, 1, 0)
                         : ActivePlane == &ForwardPlane ? FVector(1, 0, 0)
                                                        : FVector(0, 0, 1);
    // The row's greatest distance from the plane, in the hologram's frame. A piece at (800, 0,
    // 120) against UpPlane gives 120, well above the one-unit limit, so the row is tracked along
    // the ray.
    float Largest = 0.0f;
    for (const FTransform& Piece : CurvedTransforms)
    {
        Largest = FMath::Max(Largest, float(FMath::Abs(Piece.GetTranslation() | Axis)));
    }
    // A row that leaves the plane its direction was found in (a vertical bend, say) is followed along the ray.
    bTrackAlongRay = Largest > 1.0f;
}

// Picks the axis with the largest share of the offset, and its sign picks the side: 50 up, 300
// forward and -120 right give Forward. Up or down must strictly beat both other axes, and a tie
// between forward and right goes to the right axis. A zero offset yields Left.
EHologramZoopDirections UCurvedRowModeHandler::GetZoopDirection(const FVector& Offset, const FVector& Up,
                                                                const FVector& Forward, const FVector& Right) const
{
    const float AlongUp = float(Offset | Up);
    const float AlongForward = float(Offset | Forward);
    const float AlongRight = float(Offset | Right);
    if (FMath::Abs(AlongUp) > FMath::Abs(AlongForward) && FMath::Abs(AlongUp) > FMath::Abs(AlongRight))
    {
        return AlongUp > 0.0f ? EHologramZoopDirections::Up : EHologramZoopDirections::Down;
    }
    if (FMath::Abs(AlongForward) > FMath::Abs(AlongRight))
    {
        return AlongForward > 0.0f ? EHologramZoopDirections::Forward : EHologramZoopDirections::Backward;
    }
    return AlongRight > 0.0f ? EHologramZoopDirections::Right : EHologramZoopDirections::Left;
}

bool UCurvedRowModeHandler::IsAllowedDirection(EHologramZoopDirections Direction) const
{
    const FArcwrightParameters& Live = LiveParams();
    // A forced direction overrides both the piece's own mask and the inversion.
    if (Live.ForcedZoopDirection != EHologramZoopDirections::None)
    {
        return Direction == Live.ForcedZoopDirection;
    }
    // Directions are tested as bits. If the mask holds only Forward and Backward, inverting it
    // allows Left, Right, Up and Down instead.
    const bool bInMask = (uint8(Direction) & HoloParams.DefaultZoopDirections) != 0;
    return Live.InvertValidZoopDirections ? !bInMask : bInMask;
}
