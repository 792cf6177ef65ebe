#pragma once

#include "CoreMinimal.h"

class AKSHologram;
class UArcwrightGameInstanceModule;
class UKSBuildGunStateBuild;

// What the hook rules ask before they act.
class FArcwrightHookConditions
{
public:
    // The started module when the build state belongs to the gun that content registered; other players' guns
    // and every gun before start-up get null.
    static UArcwrightGameInstanceModule* FindModuleOfRegisteredGun(const UKSBuildGunStateBuild* BuildState);

    // The started module's mode handler, or null.
    static UObject* FindHandler();

    // Held by the player of this machine.
    static bool IsLocalHologram(const AKSHologram* Hologram);

    // The handler holds the hologram: the game must not move, snap or invalidate it.
    static bool IsHeld(UObject* Handler);
};
