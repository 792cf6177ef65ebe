/*
 * Snaps the walkway hologram onto the building that was hit, through a patch point of its own.
 */
#include "Hologram/KSWalkwayHologram.h"

#include "Engine/HitResult.h"
#include "Patching/PatchPoint.h"

bool AKSWalkwayHologram::TrySnapToActor(const FHitResult& HitResult)
{
    PATCH_POINT(AKSWalkwayHologram, TrySnapToActor, HitResult);
}

bool AKSWalkwayHologram::TrySnapToActor_Game(const FHitResult& HitResult)
{
    return SnapOntoHitBuilding(HitResult);
}
