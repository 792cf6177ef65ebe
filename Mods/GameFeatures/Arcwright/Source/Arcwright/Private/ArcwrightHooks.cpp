/*
 * Installs the hologram and build-state hooks by calling the two hook classes in turn.
 */
#include "ArcwrightHooks.h"

#include "ArcwrightBuildStateHooks.h"
#include "ArcwrightHologramHooks.h"

void FArcwrightHooks::Install()
{
    FArcwrightHologramHooks::InstallModeOffer();
    FArcwrightBuildStateHooks::InstallEndOfBuilding();
    FArcwrightHologramHooks::InstallPlacementSnapAndHit();
    FArcwrightBuildStateHooks::InstallCostInputTickAndFire();
}
