/*
 * Finds the earliest box that an upright capsule meets on a straight move, by testing the box
 * components of the world's actors one after another. Each box is grown by the capsule's size,
 * which shrinks the capsule to a point, so the question becomes where a segment enters a box in
 * that box's own rotated frame. The entry time and face normal found there are turned back into
 * world space to fill the hit. Nothing is kept between calls.
 */
#include "CapsuleSweep.h"

#include "Components/BoxComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
    struct FBoxEntry
    {
        double Time = 0.0;
        FVector LocalNormal = FVector::ZeroVector;
    };

    // Where a segment from LocalStart along LocalDelta enters the box of half size Extent around the origin, within
    // the segment. Grazing a face or an edge is no entry.
    bool EnterBox(const FVector& LocalStart, const FVector& LocalDelta, const FVector& Extent, FBoxEntry& OutEntry)
    {
        // Each axis gives the span of times in which the point lies between two opposite faces.
        // The point is inside while all three spans overlap, so the latest near time is the entry
        // and the earliest far time the exit. With Start -10, Delta 20 and Extent 2 on one axis,
        // Near is 8 / 20 = 0.4 and Far is 12 / 20 = 0.6.
        double Enter = -UE_DOUBLE_BIG_NUMBER;
        double Exit = UE_DOUBLE_BIG_NUMBER;
        int32 EnterAxis = INDEX_NONE;
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            const double Start = LocalStart[Axis];
            const double Delta = LocalDelta[Axis];
            if (FMath::Abs(Delta) < UE_DOUBLE_SMALL_NUMBER)
            {
                // Without motion on this axis a division would blow up. The point either stays
                // outside these two faces for the whole segment or the axis sets no limit.
                if (FMath::Abs(Start) >= Extent[Axis])
                {
                    return false;
                }
                continue;
            }
            const double Near = (-FMath::Sign(Delta) * Extent[Axis] - Start) / Delta;
            const double Far = (FMath::Sign(Delta) * Extent[Axis] - Start) / Delta;
            if (Near > Enter)
            {
                Enter = Near;
                EnterAxis = Axis;
            }
            Exit = FMath::Min(Exit, Far);
        }
        // EnterAxis is still unset when the segment has no length. A negative Enter means that the
        // entry lies behind the start.
        if (EnterAxis == INDEX_NONE || Enter >= Exit || Enter < 0.0 || Enter > 1.0)
        {
            return false;
        }
        OutEntry.Time = Enter;
        OutEntry.LocalNormal = FVector::ZeroVector;
        // The face entered is the one that looks against the motion: moving along +X gives a
        // normal of -X.
        OutEntry.LocalNormal[EnterAxis] = -FMath::Sign(LocalDelta[EnterAxis]);
        return true;
    }

    // The comparisons are strict, so a point exactly on a face does not overlap and can still be
    // blocked at time 0.
    bool Overlaps(const FVector& LocalPoint, const FVector& Extent)
    {
        return FMath::Abs(LocalPoint.X) < Extent.X && FMath::Abs(LocalPoint.Y) < Extent.Y &&
               FMath::Abs(LocalPoint.Z) < Extent.Z;
    }
} // namespace

bool FCapsuleSweep::Sweep(const UWorld& World, const AActor* IgnoredActor, const FVector& Start, const FVector& End,
                          float Radius, float HalfHeight, FHitResult& OutHit)
{
    OutHit = FHitResult(1.f);
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    bool bHit = false;
    TArray<UBoxComponent*> Boxes;
    for (AActor* Actor : World.GetActorsForHost())
    {
        if (Actor == nullptr || Actor == IgnoredActor || Actor->IsActorBeingDestroyed())
        {
            continue;
        }
        Actor->GetComponents(Boxes);
        for (UBoxComponent* Box : Boxes)
        {
            if (!Box->IsRegistered() || Box->IsBeingDestroyed())
            {
                continue;
            }
            const FTransform BoxTransform = Box->GetComponentTransform();
            const FQuat& Rotation = BoxTransform.GetRotation();
            // GetAbs keeps the half sizes positive should the scaled extent come out negative.
            const FVector Extent = Box->GetScaledBoxExtent().GetAbs() + FVector(Radius, Radius, HalfHeight);
            // Only location and rotation are undone, because the scale is already part of Extent.
            const FVector LocalStart = Rotation.UnrotateVector(Start - BoxTransform.GetLocation());
            FBoxEntry Entry;
            // OutHit.Time starts at 1, so without bHit a box met exactly at the end of the move
            // would be dropped.
            if (Overlaps(LocalStart, Extent) ||
                !EnterBox(LocalStart, Rotation.UnrotateVector(End - Start), Extent, Entry) ||
                (bHit && Entry.Time >= OutHit.Time))
            {
                continue;
            }
            bHit = true;
            const FVector Normal = Rotation.RotateVector(Entry.LocalNormal);
            OutHit.bBlockingHit = true;
            OutHit.Time = float(Entry.Time);
            OutHit.Distance = float((End - Start).Size() * Entry.Time);
            // This is the capsule's centre at the moment of contact, not a point on the box.
            OutHit.Location = Start + (End - Start) * Entry.Time;
            OutHit.ImpactPoint = OutHit.Location - Normal * double(Radius);
            OutHit.Normal = Normal;
            OutHit.ImpactNormal = Normal;
            OutHit.Component = Box;
            OutHit.SetActor(Actor);
        }
    }
    return bHit;
}
