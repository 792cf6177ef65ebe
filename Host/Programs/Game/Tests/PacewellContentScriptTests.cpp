#include "ContentSessionTestSupport.h"

// The scripted session over Pacewell, run in-process: the player runs to a wall, stands there until running stops,
// turns away, runs again and pulls back.
TEST(Host_GameContent, ShowsThePlayerRunningUntilAWallAndUntilPullingBack)
{
    FLogCapture Log;
    RunContentSession({TEXT("Pacewell")});

    ExpectContentLines(Log, {
        TEXT("Pacewell: the player faces yaw 30 with a wall 120 units ahead"),
        TEXT("Pacewell: tick 3: the player toggled running on at (0, 0), 0 units/s"),
        // 66 units along yaw 30 the capsule meets the wall; a quarter of a second later running stops.
        TEXT("Pacewell: tick 33: the player stopped running against the wall at (57, 33), 0 units/s"),
        TEXT("Pacewell: tick 37: the player toggled running on at (57, 33), 0 units/s"),
        TEXT("Pacewell: tick 48: the player runs along yaw -60, away from the wall, at (76, 0), 375 units/s"),
        TEXT("Pacewell: tick 49: the player pulled back and stopped running at (79, -5), 410 units/s"),
    });
    EXPECT_EQ(Log.CountContaining(TEXT("Warning")), 0);
    EXPECT_EQ(Log.CountContaining(TEXT("Error")), 0);
}
