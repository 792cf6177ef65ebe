#include "ContentSessionTestSupport.h"

// The scripted session over Tandemor, Benchrush and Tierlift, run in-process: each module at work in the log.
TEST(Host_GameContent, ShowsLinksRaisedABenchSpeedingUpAndBuildingsRefreshed)
{
    FLogCapture Log;
    RunContentSession({TEXT("Tandemor"), TEXT("Benchrush"), TEXT("Tierlift")});

    ExpectContentLines(Log, {
        TEXT("Tandemor: minimum 5 links: a new factory accepts 5 where the game gives 1, a new pole 5 where 4"),
        TEXT("Tandemor: minimum raised to 8 with poles ignored: the factory accepts 8, the pole keeps 5"),
        TEXT("Tandemor: built later, a factory accepts 8 and a pole keeps 4"),
        // At the base speed a plate takes 15 ticks; five in a row bring it down to the cap of three times that.
        TEXT("Benchrush: plate 1 done at tick 15, 15 ticks after the one before; 1 in a row"),
        TEXT("Benchrush: plate 2 done at tick 25, 10 ticks after the one before; 2 in a row"),
        TEXT("Benchrush: plate 8 done at tick 59, 5 ticks after the one before; 8 in a row"),
        TEXT("Tierlift: an extractor moved to a pure node: cycle 2.00 s -> 1.00 s"),
        TEXT("Tierlift: a storage's capacity cut to 50: stored 80 -> 50, battery 50, indicator 100"),
        TEXT("Tierlift: a fuel generator started without fuel: idle; with fuel: producing"),
    });
    EXPECT_EQ(Log.CountContaining(TEXT("Error")), 0);
}
