#pragma once

// Pieces built along a curve stand at yaw angles a fraction of a degree off the game's angle steps, and the
// game's snapping onto them does not follow that fraction. Two hooks correct it for the local player: the floor
// snap of a building's hologram, and the blueprint snap onto a foundation.

#include "CoreMinimal.h"

// Switches the floor-snap fix; the blueprint-snap fix is always on. Follows the mod's configuration switch once
// it is bound.
extern ARCWRIGHT_API bool bFoundationSnapFixEnabled;

class ARCWRIGHT_API FArcwrightSnapFix
{
public:
    static void InstallFloorSnapHook();
    static void InstallBlueprintSnapHook();

    // The turn, at most about half a degree, that makes Yaw a whole multiple of Step relative to a floor turned
    // by FloorRotation. False when there is none: the floor stands on its edge, the step does not divide the
    // circle, the yaw is already aligned or too far off to be a rounding error.
    static bool FindFloorResidual(const FQuat& FloorRotation, double Yaw, int32 Step, double& OutResidual);

    // The yaw in (-180, 180].
    static double WrapYaw(double Yaw);
};
