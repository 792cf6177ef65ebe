/*
 * Snaps the wall hologram onto the building that was hit, through a patch point of its own.
 */
#include "Hologram/KSWallHologram.h"

#include "Engine/HitResult.h"
#include "Patching/PatchPoint.h"

bool AKSWallHologram::TrySnapToActor(const FHitResult& HitResult)
{
    PATCH_POINT(AKSWallHologram, TrySnapToActor, HitResult);
}

bool AKSWallHologram::TrySnapToActor_Game(const FHitResult& HitResult)
{
    return SnapOntoHitBuilding(HitResult);
}
