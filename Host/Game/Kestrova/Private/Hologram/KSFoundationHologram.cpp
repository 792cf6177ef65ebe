/*
 * Puts both placement steps of a foundation hologram behind patch points. Snapping uses the shared
 * SnapOntoHitBuilding, and free placement goes on to the parent class, so a hook can change either
 * step alone.
 */
#include "Hologram/KSFoundationHologram.h"

#include "Engine/HitResult.h"
#include "Patching/PatchPoint.h"

void AKSFoundationHologram::SetHologramLocationAndRotation(const FHitResult& HitResult)
{
    PATCH_POINT(AKSFoundationHologram, SetHologramLocationAndRotation, HitResult);
}

bool AKSFoundationHologram::TrySnapToActor(const FHitResult& HitResult)
{
    PATCH_POINT(AKSFoundationHologram, TrySnapToActor, HitResult);
}

void AKSFoundationHologram::SetHologramLocationAndRotation_Game(const FHitResult& HitResult)
{
    Super::SetHologramLocationAndRotation(HitResult);
}

bool AKSFoundationHologram::TrySnapToActor_Game(const FHitResult& HitResult)
{
    return SnapOntoHitBuilding(HitResult);
}
