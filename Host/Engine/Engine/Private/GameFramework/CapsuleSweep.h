#pragma once

#include "CoreMinimal.h"

class AActor;
class UWorld;
struct FHitResult;

// Sweeps an upright capsule from Start to End against the registered boxes of the world, leaving out the boxes
// of one actor. A box is met as the box grown by the capsule's radius and half height in its own axes, which is
// exact for upright boxes met flat and a close fit otherwise. A box that the capsule already overlaps at Start
// does not block, so a capsule caught inside one can leave it.
struct FCapsuleSweep
{
    // The first box in the way, if any.
    static bool Sweep(const UWorld& World, const AActor* IgnoredActor, const FVector& Start, const FVector& End,
                      float Radius, float HalfHeight, FHitResult& OutHit);
};
