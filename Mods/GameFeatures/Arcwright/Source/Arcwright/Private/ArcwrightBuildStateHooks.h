#pragma once

// The build-state hooks: for the gun that content registered, and while a mode handler exists, the player's fire,
// release, cancel, the end of building, the ticks and the cost go to the handler; input-device changes are
// followed for the registered gun alone.
class FArcwrightBuildStateHooks
{
public:
    static void InstallEndOfBuilding();
    static void InstallCostInputTickAndFire();
};
