#pragma once

#include "CoreMinimal.h"

class AKSBuildGun;
class AKSHologram;

// Stateless helpers of the mode handlers and hooks. Each logs the link it finds missing and returns a neutral
// value.
class ARCWRIGHT_API Arcwright_Helpers
{
public:
    // The build gun of the player character who holds the hologram.
    static AKSBuildGun* GetBuildGunFromHolo(const AKSHologram* Hologram);
};
