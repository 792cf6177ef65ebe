#pragma once

#include "CoreMinimal.h"

class AKSBuildable;
class UWorld;

// The rule: every power connection of a building accepts at least the session's minimum of wire links, and
// power poles keep their own when the session says to ignore them. Limits are never lowered.
class FTandemorPowerLinkRule
{
public:
    static const TCHAR* const MinConnectionsKey;
    static const TCHAR* const IgnorePowerPolesKey;

    struct FSettings
    {
        int32 MinConnections = 0;
        bool bIgnorePowerPoles = false;
    };

    // False when the world has no session settings manager: then nothing may change.
    static bool ReadSettings(const UWorld* World, FSettings& OutSettings);

    static void ApplyAfterBeginPlay(AKSBuildable* Buildable);
    // Reads the settings once for the whole walk over the world's buildings.
    static void ApplyToWorld(const UWorld* World);
    static void Apply(AKSBuildable* Buildable, const FSettings& Settings);

    // Truncates toward zero; a value beyond int32 saturates and not-a-number counts as 0, where a plain
    // conversion would be undefined.
    static int32 ToLinkCount(float Value);
};
