/*
 * Tells which piece of a row the aim belongs to, from a view ray or from a hit point. Piece
 * transforms are relative to the hologram, and index -1 stands for the hologram itself. The ray
 * search scans the whole row when the current index is out of range and otherwise looks near that
 * index, with a margin against flicker; a last tolerance check decides whether the aim counts. No
 * state is kept here, so the caller has to pass the current index in.
 */
#include "Arcwright_Helpers.h"

#include <limits>

namespace
{
    constexpr float LargestDistance = std::numeric_limits<float>::max();
    constexpr int32 WindowRadius = 3;
    // Within this fraction of its distance along the ray, or 1.5 steps, the aim still points at a piece.
    constexpr float AimTolerance = 0.0524f;

    struct FRayCandidate
    {
        int32 Index = -1;
        float DistanceSquared = LargestDistance;
        float Along = 0.0f;
    };

    // Direction has to have unit length, since TestPiece reads dot products with it as distances.
    struct FRay
    {
        FVector Origin;
        FVector Direction;
    };

    // A piece in front of the ray origin, and how far it lies from the ray; false for one behind it.
    bool TestPiece(const FTransform& HologramTransform, const FRay& Ray, const FTransform& Piece, int32 Index,
                   FRayCandidate& OutCandidate)
    {
        const FVector World = HologramTransform.TransformPosition(Piece.GetTranslation());
        const FVector ToPiece = World - Ray.Origin;
        const float Along = float(FVector::DotProduct(ToPiece, Ray.Direction));
        if (Along <= 0.0f)
        {
            return false;
        }
        OutCandidate.Index = Index;
        OutCandidate.Along = Along;
        // Pythagoras: a piece at squared length 125 and 10 along the ray has a squared distance of
        // 125 - 100 = 25 from it. Rounding can take the difference below zero, which would break
        // the later square root.
        OutCandidate.DistanceSquared = FMath::Max(float(ToPiece.SizeSquared()) - Along * Along, 0.0f);
        return true;
    }

    // Both vectors are in the hologram's frame. A piece at the hologram's origin has no direction,
    // gives 0 and is rejected.
    bool FacesReference(const FTransform& Piece, const FVector& Reference)
    {
        return FVector::DotProduct(Piece.GetTranslation().GetSafeNormal(), Reference) > 0.0;
    }

    void TakeIfCloser(const FRayCandidate& Candidate, FRayCandidate& Best)
    {
        if (Candidate.DistanceSquared < Best.DistanceSquared)
        {
            Best = Candidate;
        }
    }
}

// Found sets OutIndex to a piece, None means the aim is at the hologram itself, and Unchanged
// means that the aim gave no answer. The last two leave OutIndex at -1.
ECurveRayTrackStatus Arcwright_Helpers::GetClosestIndexToRay(const FTransform& HologramTransform,
                                                             const FVector& RayOrigin, const FVector& RayDirection,
                                                             const TArray<FTransform>& PieceTransforms,
                                                             float StepLength, int32 CurrentIndex, int32& OutIndex)
{
    OutIndex = -1;
    const FRay Ray{RayOrigin, RayDirection.GetSafeNormal()};
    const int32 NumPieces = PieceTransforms.Num();
    if (NumPieces == 0 || Ray.Direction.IsNearlyZero(1e-4))
    {
        return ECurveRayTrackStatus::Unchanged;
    }

    const FVector ToHologram = HologramTransform.GetTranslation() - Ray.Origin;
    const float HologramAlong = float(FVector::DotProduct(ToHologram, Ray.Direction));
    FRayCandidate Hologram;
    Hologram.Index = -1;
    Hologram.Along = FMath::Max(HologramAlong, 0.0f);
    // With the hologram behind the ray origin, the nearest point of the ray is that origin, so the
    // full distance counts. Pieces behind it are dropped instead.
    Hologram.DistanceSquared = HologramAlong >= 0.0f
                                   ? FMath::Max(float(ToHologram.SizeSquared()) - HologramAlong * HologramAlong, 0.0f)
                                   : float(ToHologram.SizeSquared());

    FRayCandidate Best;
    const bool bFullScan = CurrentIndex < -1 || CurrentIndex >= NumPieces;
    if (bFullScan)
    {
        // Only pieces on the side of the row the aim is on, so a curve that comes back does not steal the count.
        const FVector Nearest = HologramTransform.InverseTransformPosition(Ray.Origin + Hologram.Along * Ray.Direction);
        // Close to the hologram, the direction to the nearest point swings with small movements of
        // the aim, so within two steps, 1600 for a step of 800, the ray's own direction is used.
        const FVector Reference = Nearest.Size() >= 2.0 * StepLength
                                      ? Nearest.GetSafeNormal()
                                      : HologramTransform.GetRotation().UnrotateVector(Ray.Direction).GetSafeNormal();
        Best = Hologram;
        for (int32 Index = 0; Index < NumPieces; ++Index)
        {
            FRayCandidate Candidate;
            if (FacesReference(PieceTransforms[Index], Reference) &&
                TestPiece(HologramTransform, Ray, PieceTransforms[Index], Index, Candidate))
            {
                TakeIfCloser(Candidate, Best);
            }
        }
    }
    else
    {
        bool bAccepted = false;
        bool bCurrentPassed = false;
        FRayCandidate Current;
        // The window can include the hologram: index 10 covers 7 to 13, index 1 covers -1 to 4.
        for (int32 Index = FMath::Max(CurrentIndex - WindowRadius, -1);
             Index <= FMath::Min(CurrentIndex + WindowRadius, NumPieces - 1); ++Index)
        {
            FRayCandidate Candidate = Hologram;
            if (Index >= 0 && !TestPiece(HologramTransform, Ray, PieceTransforms[Index], Index, Candidate))
            {
                continue;
            }
            if (Index == CurrentIndex)
            {
                bCurrentPassed = true;
                Current = Candidate;
            }
            // Strictly closer only, so the lowest index wins a tie.
            if (Candidate.DistanceSquared < Best.DistanceSquared)
            {
                Best = Candidate;
                bAccepted = true;
            }
        }
        // Happens when the window starts above -1 and its pieces are all behind the ray origin.
        if (!bAccepted)
        {
            return ECurveRayTrackStatus::Unchanged;
        }
        // The count moves only for a clearly closer piece, so an aim between two pieces does not flicker.
        if (bCurrentPassed && Best.Index != CurrentIndex)
        {
            const float CurrentDistance = FMath::Sqrt(Current.DistanceSquared);
            const float BestDistance = FMath::Sqrt(Best.DistanceSquared);
            // At 500 off the ray the margin is 2 percent, 10, so another piece has to be at 490 or
            // nearer; at 50 the minimum of 2 applies and it has to be at 48 or nearer.
            if (BestDistance > CurrentDistance - FMath::Max(0.02f * CurrentDistance, 2.0f))
            {
                Best = Current;
            }
        }
    }

    // For a step of 800 the limit is 1200 near the player; at 30000 along the ray the fraction
    // takes over and gives 1572.
    if (FMath::Sqrt(Best.DistanceSquared) > FMath::Max(AimTolerance * Best.Along, 1.5f * StepLength))
    {
        return ECurveRayTrackStatus::Unchanged;
    }
    if (Best.Index < 0)
    {
        return ECurveRayTrackStatus::None;
    }
    OutIndex = Best.Index;
    return ECurveRayTrackStatus::Found;
}

// Starts with the hologram's origin as the best, so a piece counts only when it is nearer to Point
// than that; -1 means that none was taken. A Point at the origin has no direction, so no piece is
// ahead.
int32 Arcwright_Helpers::GetClosestIndexToIntersection(FTransform& HologramTransform, float StepLength,
                                                       const FVector& Point, const TArray<FTransform>& PieceTransforms,
                                                       UWorld* World)
{
    const FVector Local = HologramTransform.InverseTransformPosition(Point);
    const FVector LocalDirection = Local.GetSafeNormal();
    int32 BestIndex = -1;
    FVector BestPosition = FVector::ZeroVector;
    const float OriginDistanceSquared = float(Local.SizeSquared());
    float BestDistanceSquared = OriginDistanceSquared < LargestDistance ? OriginDistanceSquared : LargestDistance;
    for (int32 Index = 0; Index < PieceTransforms.Num(); ++Index)
    {
        const FVector Position = PieceTransforms[Index].GetTranslation();
        const float DistanceSquared = float((Local - Position).SizeSquared());
        const bool bAhead = FVector::DotProduct(Position.GetSafeNormal(), LocalDirection) > 0.0;
        // Pieces closer together than a step are where a curve overlaps itself; the earlier one stands.
        const bool bApart = Index == 0 || float(FVector::Dist(BestPosition, Position)) >= StepLength;
        if (bAhead && DistanceSquared < BestDistanceSquared && bApart)
        {
            BestIndex = Index;
            BestPosition = Position;
            BestDistanceSquared = DistanceSquared;
        }
    }
    // Without a best piece the line ends at the hologram's own position. A null World skips just
    // the drawing.
    if (World != nullptr)
    {
        DrawDebugLineBetweenPoints(World, Point, HologramTransform.TransformPosition(BestPosition), FColor::Blue, 20.0f,
                                   0.0083f);
    }
    return BestIndex;
}
