/*
 * Supplies neutral defaults for mode handlers: no preview mesh, no placement override, and the
 * hit's own location, so a handler implements only what it changes.
 */
#include "CurveModeHandler.h"

#include "Engine/HitResult.h"

UInstancedStaticMeshComponent* ICurveModeHandler::GetCachedISM_Implementation()
{
    return nullptr;
}

bool ICurveModeHandler::ShouldOverrideHologramLocationAndRotation_Implementation()
{
    return false;
}

void ICurveModeHandler::OverrideSnappedLocation_Implementation(AKSHologram* Hologram, const FHitResult& HitResult)
{
    (void)Hologram;
    (void)HitResult;
}

FVector ICurveModeHandler::GetOverrideLocation_Implementation(const FHitResult& HitResult)
{
    return HitResult.Location;
}
