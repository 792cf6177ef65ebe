/*
 * Snaps the pillar hologram onto the building that was hit, through a patch point of its own.
 */
#include "Hologram/KSPillarHologram.h"

#include "Engine/HitResult.h"
#include "Patching/PatchPoint.h"

bool AKSPillarHologram::TrySnapToActor(const FHitResult& HitResult)
{
    PATCH_POINT(AKSPillarHologram, TrySnapToActor, HitResult);
}

bool AKSPillarHologram::TrySnapToActor_Game(const FHitResult& HitResult)
{
    return SnapOntoHitBuilding(HitResult);
}
