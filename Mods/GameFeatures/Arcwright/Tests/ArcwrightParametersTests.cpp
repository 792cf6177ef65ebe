/*
 * Tests how the module's curve parameters start out and how its cycle, adjust, set and toggle
 * methods change them. The cycle tests write a starting value straight into CurveParams, step once
 * and compare the result with a table, while the others work from the defaults of a freshly
 * started game.
 */
#include "ArcwrightTestSession.h"

struct FCycleCase
{
    uint8 From;
    bool bBackward;
    uint8 Expected;
};

class Arcwright_Params : public FArcwrightTest
{
protected:
    void SetUp() override
    {
        FArcwrightTest::SetUp();
        StartGame();
    }
};

TEST_F(Arcwright_Params, CycleForcedZoopDirection)
{
    // Forward the order is 0, 1, 8, 2, 4, 16, 32 and back to 0; backward is the reverse. Values
    // outside that cycle, here 3 and 64, step as 0 does: forward to 1, and for 3 also backward to
    // 32.
    const FCycleCase Cases[] = {
        {0, false, 1},  {1, false, 8},  {8, false, 2},  {2, false, 4}, {4, false, 16}, {16, false, 32},
        {32, false, 0}, {0, true, 32},  {32, true, 16}, {8, true, 1},  {1, true, 0},   {3, false, 1},
        {3, true, 32},  {64, false, 1},
    };
    for (const FCycleCase& Case : Cases)
    {
        Module()->CurveParams.ForcedZoopDirection = EHologramZoopDirections(Case.From);
        Module()->CycleForcedZoopDirection(Case.bBackward);
        EXPECT_EQ(uint8(Module()->GetForcedZoopDirection()), Case.Expected)
            << "from " << int(Case.From) << (Case.bBackward ? " backward" : " forward");
    }
}

TEST_F(Arcwright_Params, CycleBendAxis)
{
    // Three values in numeric order that wrap at both ends: 2 goes forward to 0, and 0 goes
    // backward to 2.
    const FCycleCase Cases[] = {
        {0, false, 1}, {1, false, 2}, {2, false, 0}, {0, true, 2}, {2, true, 1}, {1, true, 0},
    };
    for (const FCycleCase& Case : Cases)
    {
        Module()->CurveParams.BendAxis = ECurveBendAxis(Case.From);
        Module()->CycleBendAxis(Case.bBackward);
        EXPECT_EQ(uint8(Module()->GetBendAxis()), Case.Expected)
            << "from " << int(Case.From) << (Case.bBackward ? " backward" : " forward");
    }
}

TEST_F(Arcwright_Params, AdjustmentsAddWithoutLimits)
{
    UArcwrightGameInstanceModule* const M = Module();
    M->AdjustRotationAngle(-12.5f);
    M->AdjustSeparationDistance(250.0f);
    M->AdjustNumParallelZoops(-3);
    M->AdjustNumCircleSides(-40);
    M->ToggleInvertZoopDirections();
    // The expected values are the defaults plus the change: 5 - 12.5, 1000 + 250, 1 - 3 and 32 -
    // 40. Counts may drop below zero, as nothing clamps them here.
    EXPECT_EQ(M->CurveParams.RotationAngle, -7.5f);
    EXPECT_EQ(M->CurveParams.SeparationDistance, 1250.0f);
    EXPECT_EQ(M->CurveParams.NumParallelZoops, -2);
    EXPECT_EQ(M->CurveParams.NumCircleSides, -8);
    EXPECT_TRUE(M->CurveParams.InvertValidZoopDirections);

    // Setting replaces the angle, so the result is 90 and not -7.5 + 90.
    M->SetRotationAngle(90.0f);
    M->ToggleInvertZoopDirections();
    EXPECT_EQ(M->CurveParams.RotationAngle, 90.0f);
    EXPECT_FALSE(M->CurveParams.InvertValidZoopDirections);
}

TEST_F(Arcwright_Params, TheGameInstanceModuleStartsWithTheDefaults)
{
    // Nothing may touch the module before these checks, since they read the state that StartGame
    // leaves.
    const UArcwrightGameInstanceModule* const M = Module();
    EXPECT_EQ(M->CurrentSubType, EArcformModeSubType::Zoop);
    EXPECT_EQ(M->CurveParams.RotationAngle, 5.0f);
    EXPECT_EQ(M->CurveParams.NumCircleSides, 32);
    EXPECT_EQ(M->ModeTickInterval, 0.0083f);
    EXPECT_EQ(M->PrimaryFirePressTime, -1.0f);
    EXPECT_EQ(M->ZoopCount, 0);
    EXPECT_EQ(M->ServerModeHookHandle, 0u);
    EXPECT_EQ(M->CurrentModeHandler, nullptr);
    EXPECT_EQ(M->BuildGun, nullptr);
}
