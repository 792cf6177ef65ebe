#include "ContentSessionTestSupport.h"

// The scripted session over Arcwright, run in-process: the mode offered on a foundation hologram, and fire, tick,
// cost and cancel routed to the handler by the module's hooks.
TEST(Arcwright_HostSession, ShowsTheModeOfferedAndTheHooksRoutingToTheHandler)
{
    FLogCapture Log;
    RunContentSession({TEXT("Arcwright")});

    ExpectContentLines(Log, {
        TEXT("Arcwright: the foundation hologram offers the modes BuildGunMode_Default, BuildGunMode_Arcwright"),
        TEXT("Arcwright: the game moved the hologram to the aim at (800, 0, 0); the player clicks"),
        TEXT("Arcwright: the handler took click 1 and holds the hologram at (800, 0, 0)"),
        TEXT("Arcwright: the aim moved to (1600, 0, 0); the held hologram stays at (800, 0, 0) and costs 10 "
             "Desc_Concrete for itself and its 4 preview pieces, where the game asks 2"),
        TEXT("Arcwright: the handler cancelled after 16 mode ticks of 0.0083 s and let the hologram go"),
        TEXT("Arcwright: after the cancel the game follows the aim again: the hologram is at (1600, 0, 0)"),
        TEXT("Arcwright: the handler took click 2 and holds the hologram at (1600, 0, 0)"),
        TEXT("Arcwright: a press held 0.33 s is neither the game's nor the mode's: the handler still counts 2 clicks"),
        TEXT("Arcwright: the handler cancelled after 64 mode ticks of 0.0083 s and let the hologram go"),
        TEXT("Arcwright: putting the gun away ended building, and the module let its handler go"),
    });
    EXPECT_EQ(Log.CountContaining(TEXT("SnapFix: config bound, enabled = 1")), 1);
    EXPECT_EQ(Log.CountContaining(TEXT("Error")), 0);
}
