#pragma once

// The hooks that put the module's mode into the game's build gun, installed once at start-up.
class FArcwrightHooks
{
public:
    // In a fixed order: the mode offer, the end of building, the hologram placement, snap and hit rules, then the
    // build state's cost, input device, tick, fire, release and cancel.
    static void Install();
};
