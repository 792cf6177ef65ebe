#pragma once

// The hooks that depend on whether the server runs the module: a client whose server lacks it keeps its build
// gun out of the module's mode, and a dedicated server with it lets holograms built in the mode pass the game's
// construct check.

#include "CoreMinimal.h"

class UArcwrightGameInstanceModule;

class FArcwrightServerHooks
{
public:
    // Cancels the client's requests to switch its build gun to the module's mode; returns the handler's handle.
    static uint64 InstallModeSwitchHook(UArcwrightGameInstanceModule* Module);
    static void RemoveModeSwitchHook(uint64 Handle);

    // A hologram whose player's build gun is in the module's mode may be built wherever it stands.
    static void InstallConstructCheckHook(UArcwrightGameInstanceModule* Module);
};
