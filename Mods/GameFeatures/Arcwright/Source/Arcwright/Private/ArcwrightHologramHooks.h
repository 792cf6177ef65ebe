#pragma once

// The hologram hooks: the mode is offered on matching holograms, and while the mode handler holds the local
// player's hologram the game neither moves, snaps nor rejects it.
class FArcwrightHologramHooks
{
public:
    static void InstallModeOffer();
    // Placement of foundations and of pillars (walls and walkways share it), snaps of foundations, pillars,
    // walls and walkways, and the hit test of every hologram.
    static void InstallPlacementSnapAndHit();
};
