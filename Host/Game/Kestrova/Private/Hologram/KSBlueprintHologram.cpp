/*
 * Snaps the hologram onto the building that was hit, with a patch point around the game's own
 * body.
 */
#include "Hologram/KSBlueprintHologram.h"

#include "Engine/HitResult.h"
#include "Patching/PatchPoint.h"

bool AKSBlueprintHologram::TrySnapToActor(const FHitResult& HitResult)
{
    PATCH_POINT(AKSBlueprintHologram, TrySnapToActor, HitResult);
}

bool AKSBlueprintHologram::TrySnapToActor_Game(const FHitResult& HitResult)
{
    return SnapOntoHitBuilding(HitResult);
}
