/*
 * Keeps the two objects passed to Initialise and counts snap adjustments, leaving the hologram
 * exactly as the caller snapped it.
 */
#include "ArcwrightTestHandler.h"

void UArcwrightTestHandler::Initialise(AKSBuildGun* InBuildGun, UArcwrightGameInstanceModule* InGameInstanceModule)
{
    InitialisedBuildGun = InBuildGun;
    InitialisedModule = InGameInstanceModule;
}

void UArcwrightTestHandler::OverrideSnappedLocation_Implementation(AKSHologram* Hologram, const FHitResult& HitResult)
{
    (void)Hologram;
    (void)HitResult;
    ++NumSnapAdjustments;
}
