/*
 * Checks the Align mode from the module's side: the curve strength and direction calls that
 * content uses, the making and replacing of the handler, and the cost of a placement. The module
 * passes such calls to its current handler if that is an Align handler. RefreshHandlers makes the
 * handler from the current hologram and materials, so a test that wants something missing removes
 * it first. Strength can be read and stepped without an anchor, while directions exist once the
 * first click has set one.
 */
#include "ArcwrightAlignTest.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSHologram.h"

class Arcwright_AlignModule : public FArcwrightAlignTest
{
};

// Content reaches the bridge only through the module; without an Align handler it reads a new handler's values
// and changes nothing.
TEST_F(Arcwright_AlignModule, TheAlignFunctionsReachOnlyAnAlignHandler)
{
    // With neither flag set, the module is left as the new game has it, without an Align handler.
    struct FHandlerCase
    {
        const char* Name;
        bool bAlign;
        bool bTestHandler;
    };
    const FHandlerCase Cases[] = {{"no handler", false, false}, {"another handler", false, true}, {"Align", true, false}};
    for (const FHandlerCase& Case : Cases)
    {
        StartAlignGame();
        if (Case.bAlign)
        {
            Anchor();
        }
        else if (Case.bTestHandler)
        {
            // Put in directly and not through RefreshHandlers, so that the module holds a handler
            // that is not an Align one.
            Module()->CurrentModeHandler = MakeHandler();
        }
        // Read before any cycling, to show where the anchored handler starts.
        const EHologramZoopDirections Before = Module()->GetCurrentAlignDirection();
        // Two steps up and one down leave a net step of one, for the strength and for the
        // direction alike.
        Module()->AlignIncreaseCurveStrength();
        Module()->AlignIncreaseCurveStrength();
        Module()->AlignDecreaseCurveStrength();
        Module()->CycleAlignDirectionForward();
        Module()->CycleAlignDirectionForward();
        Module()->CycleAlignDirectionBackward();
        if (Case.bAlign)
        {
            // From 0.55 one net step of 0.1 gives 0.65; forward, right, backward and back again
            // ends at right.
            EXPECT_FLOAT_EQ(Module()->GetAlignCurveStrength(), 0.65f) << Case.Name;
            EXPECT_EQ(Before, EHologramZoopDirections::Forward) << Case.Name;
            EXPECT_EQ(Module()->GetCurrentAlignDirection(), EHologramZoopDirections::Right) << Case.Name;
        }
        else
        {
            // The starting strength, untouched by the three calls above.
            EXPECT_FLOAT_EQ(Module()->GetAlignCurveStrength(), 0.55f) << Case.Name;
            EXPECT_EQ(Module()->GetCurrentAlignDirection(), EHologramZoopDirections::None) << Case.Name;
        }
        // The calls are silent without an Align handler too; content may make them in any mode.
        EXPECT_TRUE(ModuleMessages(ELogVerbosity::Warning).IsEmpty()) << Case.Name;
        EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty()) << Case.Name;
    }
}

TEST_F(Arcwright_AlignModule, CurveStrengthStepsByATenthWithinItsBounds)
{
    struct FStrengthCase
    {
        int32 NumIncreases;
        int32 NumDecreases;
        float Expected;
    };
    // Four steps down from 0.55 land on the lower bound of 0.15, and thirty stay there. Sixty
    // steps up would give 6.55 but stop at 5.0.
    const FStrengthCase Cases[] = {
        {0, 0, 0.55f}, {1, 0, 0.65f}, {0, 1, 0.45f}, {0, 4, 0.15f}, {0, 30, 0.15f}, {60, 0, 5.0f},
        // From the upper bound a step back is a tenth; the lower bound is checked below.
        {60, 1, 4.9f},
    };
    for (const FStrengthCase& Case : Cases)
    {
        // A new handler starts at 0.55 again, so the cases do not build on one another. No anchor
        // is needed.
        MakeAlignHandler();
        for (int32 Step = 0; Step < Case.NumIncreases; ++Step)
        {
            Module()->AlignIncreaseCurveStrength();
        }
        for (int32 Step = 0; Step < Case.NumDecreases; ++Step)
        {
            Module()->AlignDecreaseCurveStrength();
        }
        // A small tolerance, as repeated steps of a tenth add up rounding errors in a float.
        EXPECT_NEAR(Module()->GetAlignCurveStrength(), Case.Expected, 1e-5)
            << "+" << Case.NumIncreases << " -" << Case.NumDecreases;
    }
    MakeAlignHandler();
    for (int32 Step = 0; Step < 30; ++Step)
    {
        Module()->AlignDecreaseCurveStrength();
    }
    Module()->AlignIncreaseCurveStrength();
    // One step up from the bound gives 0.15 + 0.1. Had the steps below the bound been stored up,
    // the value would still be held at 0.15.
    EXPECT_NEAR(Module()->GetAlignCurveStrength(), 0.25f, 1e-5);
}

TEST_F(Arcwright_AlignModule, RefreshHandlersMakesAnAlignHandlerThatWaitsForTheFirstClick)
{
    UAlignModeHandler* const AlignHandler = MakeAlignHandler();
    ASSERT_NE(AlignHandler, nullptr);
    // The module as outer ties the handler to the game it was made in.
    EXPECT_EQ(AlignHandler->GetOuter(), Module());
    EXPECT_EQ(ICurveModeHandler::Execute_GetCachedISM(AlignHandler), nullptr);
    EXPECT_FALSE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(AlignHandler));
    // The mode tick starts with the anchoring click, not with the handler.
    EXPECT_FALSE(Module()->ModeTickTimerHandle.IsValid());
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Warning).IsEmpty());
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // A refresh cancels the old handler before it makes the next.
    Click();
    ASSERT_NE(FAlignModeHandlerTestAccess::Anchor(*AlignHandler), nullptr);
    // Fetched before the refresh, since the check below needs the old anchor after its handler has
    // been replaced.
    AKSHologram* const Anchor = FAlignModeHandlerTestAccess::Anchor(*AlignHandler);
    Module()->RefreshHandlers(false);
    EXPECT_NE(Handler(), AlignHandler);
    EXPECT_FALSE(IsValid(Anchor));
    EXPECT_FALSE(Module()->ModeTickTimerHandle.IsValid());
}

TEST_F(Arcwright_AlignModule, InitialiseNamesWhatIsMissing)
{
    // Something taken away before the handler is made, with the messages expected in the order
    // they are logged.
    struct FMissingCase
    {
        const char* Name;
        bool bNoHologram;
        bool bNoMaterials;
        TArray<FString> Errors;
        TArray<FString> Warnings;
    };
    const FMissingCase Cases[] = {
        {"no hologram", true, false, {TEXT("'Hologram' is null"), TEXT("'this->CachedHologram' is null")}, {}},
        {"no materials", false, true, {},
         {TEXT("Initialise: AlignDirectionIndicatorMaterial not assigned."),
          TEXT("Initialise: AlignDirectionIndicatorMaterialInactive not assigned.")}},
    };
    for (const FMissingCase& Case : Cases)
    {
        StartAlignGame();
        if (Case.bNoHologram)
        {
            // Must come before MakeAlignHandler, because the handler picks up the hologram while
            // it is being made.
            Builder.BuildState->SetHologram(nullptr);
        }
        if (Case.bNoMaterials)
        {
            Module()->AlignDirectionIndicatorMaterial = nullptr;
            Module()->AlignDirectionIndicatorMaterialInactive = nullptr;
        }
        // Leaves just the messages from making the handler; the click comes after they have been
        // compared.
        Log.Clear();
        MakeAlignHandler();
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), Case.Errors) << Case.Name;
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Warning), Case.Warnings) << Case.Name;
        // Without a hologram a click has nothing to anchor.
        Click();
        // Missing materials are only warned about and the click still anchors; a missing hologram
        // is what prevents it.
        EXPECT_EQ(FAlignModeHandlerTestAccess::Anchor(*Handler()) != nullptr, !Case.bNoHologram) << Case.Name;
    }
}

// The cost covers the bridge, the target and the anchor, a second hologram.
TEST_F(Arcwright_AlignModule, TheCostCoversTheBridgeTheTargetAndTheAnchor)
{
    struct FCostCase
    {
        double NumTiles;
        int32 NumBridgePieces;
    };
    // Five tiles are 4000 units with four pieces between the ends, six to pay for. At 1.3 tiles
    // just the two ends are paid for.
    const FCostCase Cases[] = {{5.0, 4}, {1.3, 0}};
    for (const FCostCase& Case : Cases)
    {
        StartAlignGame();
        Anchor();
        // Read while the live hologram still stands at the anchor, before the aim moves it away.
        AimAt(Builder.Hologram->GetActorLocation() + FVector(Case.NumTiles * PieceDepth, 0, 0));
        // The positions and the cost follow from the mode tick, so it has to run after the aim has
        // changed.
        Tick(2);
        ASSERT_EQ(FAlignModeHandlerTestAccess::Positions(*Handler()).Num(), Case.NumBridgePieces) << Case.NumTiles;
        const TArray<FItemAmount> Cost = Builder.BuildState->GetHologramCost();
        // The foundation has a single kind of ingredient, so the group's cost is summed into one
        // entry.
        ASSERT_EQ(Cost.Num(), 1);
        EXPECT_EQ(Cost[0].Amount, (Case.NumBridgePieces + 2) * ItemsPerPiece) << Case.NumTiles;
        // The module's count includes both ends as well, the same number that the cost is
        // multiplied by.
        EXPECT_EQ(Module()->ZoopCount, Case.NumBridgePieces + 2) << Case.NumTiles;
    }
}
