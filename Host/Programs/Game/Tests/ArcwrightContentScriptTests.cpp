#include "ContentSessionTestSupport.h"

// The scripted session over Arcwright, run in-process: the mode offered on a foundation hologram, fire, tick, cost
// and cancel routed to the content's handler by the module's hooks, then a row and a ring built with the module's
// own Zoop and Circle handlers.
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
        // Choosing Zoop has the module cancel the content's handler.
        TEXT("Arcwright: the handler cancelled after 52 mode ticks of 0.0083 s and let the hologram go"),
        TEXT("Arcwright: the content chose Zoop and the module made its ZoopModeHandler"),
        TEXT("Arcwright: Zoop: the first click fixes the foundation at (1600, 0, 0)"),
        TEXT("Arcwright: Zoop: the aim moved to (4000, 10, 0); the preview shows 3 foundations beyond it"),
        TEXT("Arcwright: Zoop: the second click built 4 foundations at (1600, 0, 0) (2400, 0, 0) (3200, 0, 0) "
             "(4000, 0, 0), for which the game asked 8 Desc_Concrete"),
        TEXT("Arcwright: Circle: the module made its CircleModeHandler; the player clicks once"),
        // The built-in 32 sides and the hologram itself.
        TEXT("Arcwright: Circle: the click built the ring of 33 foundations, for which the game asked 66 "
             "Desc_Concrete"),
        TEXT("Arcwright: putting the gun away ended building, and the module let its handler go"),
    });
    EXPECT_EQ(Log.CountContaining(TEXT("SnapFix: config bound, enabled = 1")), 1);
    EXPECT_EQ(Log.CountContaining(TEXT("Error")), 0);
}
