// The counts the player adjusts have no limits of their own; the Parallel and Circle handlers show and build no
// more than a frame can take, and say so once each time a count is set beyond that.

#include "ArcwrightRowHandlerTest.h"

#include "CurveModeHandler.h"
#include "Equipment/KSBuildGunStateBuild.h"

#include <limits>

namespace
{
    constexpr int32 Most = std::numeric_limits<int32>::max();
    constexpr int32 Least = std::numeric_limits<int32>::min();

    struct FBoundStep
    {
        int32 Count;
        // Warnings logged so far.
        int32 NumWarnings;
    };
}

class Arcwright_CountBounds : public FArcwrightRowHandlerTest
{
protected:
    TArray<FString> WarningsAbout(const TCHAR* Count) const
    {
        TArray<FString> Found;
        for (const FString& Message : ModuleMessages(ELogVerbosity::Warning))
        {
            if (Message.StartsWith(Count))
            {
                Found.Add(Message);
            }
        }
        return Found;
    }
};

TEST_F(Arcwright_CountBounds, AdjustingACountStopsAtTheEndsOfItsRange)
{
    struct FCase
    {
        int32 From;
        int32 Delta;
        int32 Expected;
    };
    const FCase Cases[] = {
        {Most - 1, 5, Most}, {Most, Most, Most}, {Least + 1, -5, Least}, {Least, Least, Least},
        {Most, Least, -1},   {-8, 3, -5},
    };
    for (const FCase& Case : Cases)
    {
        Module()->CurveParams.NumParallelZoops = Case.From;
        Module()->CurveParams.NumCircleSides = Case.From;
        Module()->AdjustNumParallelZoops(Case.Delta);
        Module()->AdjustNumCircleSides(Case.Delta);
        EXPECT_EQ(Module()->CurveParams.NumParallelZoops, Case.Expected) << Case.From << " + " << Case.Delta;
        EXPECT_EQ(Module()->CurveParams.NumCircleSides, Case.Expected) << Case.From << " + " << Case.Delta;
    }
}

// 16 side rows beside three main pieces are 3 x 17 + 16 pieces; more rows show and build the same.
TEST_F(Arcwright_CountBounds, AParallelRowShowsAndBuildsAtMostSixteenSideRows)
{
    Module()->CurveParams.NumParallelZoops = 16;
    StartRow(EArcformModeSubType::Parallel, 3);
    const TArray<FVector> AtTheBound = PreviewLocations();
    ASSERT_EQ(AtTheBound.Num(), 3 * 17 + 16);

    // The same count set again is not logged again; one within the bound starts over.
    const FBoundStep Steps[] = {{17, 1}, {100000, 2}, {100000, 2}, {Most, 3}, {16, 3}, {Most, 4}};
    for (const FBoundStep& Step : Steps)
    {
        Module()->CurveParams.NumParallelZoops = Step.Count;
        TickOnce();
        ASSERT_EQ(PreviewLocations().Num(), AtTheBound.Num()) << Step.Count;
        ExpectLocations(PreviewLocations(), AtTheBound);
        EXPECT_EQ(WarningsAbout(TEXT("NumParallelZoops")).Num(), Step.NumWarnings) << Step.Count;
    }
    EXPECT_EQ(WarningsAbout(TEXT("NumParallelZoops")).Last(),
              FString(TEXT("NumParallelZoops 2147483647 is more than the 16 side rows shown and built")));

    Click();
    TArray<FVector> Built = BuiltLocations();
    ASSERT_EQ(Built.Num(), AtTheBound.Num() + 1);
    // The hologram is built first, then each piece where the preview showed it.
    Built.RemoveAt(0);
    ExpectLocations(Built, AtTheBound);
}

// An even count beyond 512 lays out a ring of 512; an odd one is refused as ever.
TEST_F(Arcwright_CountBounds, ARingHasAtMostFiveHundredTwelveSides)
{
    Module()->CurveParams.NumCircleSides = 512;
    UObject* const Handler = StartHandler(EArcformModeSubType::Circle);
    const TArray<FTransform> AtTheBound = InstanceTransforms(ICurveModeHandler::Execute_GetCachedISM(Handler));
    ASSERT_EQ(AtTheBound.Num(), 512);

    const FBoundStep Steps[] = {{514, 1}, {1000000, 2}, {1000001, 2}, {Most - 1, 3}, {Most - 1, 3}};
    for (const FBoundStep& Step : Steps)
    {
        Module()->CurveParams.NumCircleSides = Step.Count;
        TickOnce();
        const TArray<FTransform> Ring = InstanceTransforms(ICurveModeHandler::Execute_GetCachedISM(Handler));
        ASSERT_EQ(Ring.Num(), AtTheBound.Num()) << Step.Count;
        for (int32 Index = 0; Index < Ring.Num(); ++Index)
        {
            EXPECT_TRUE(Ring[Index].Equals(AtTheBound[Index], 1e-9)) << Step.Count << ", piece " << Index;
        }
        EXPECT_EQ(WarningsAbout(TEXT("NumCircleSides")).Num(), Step.NumWarnings) << Step.Count;
    }
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("Failed to calculate circle transforms.")), 1);

    Module()->OnPrimaryFireTriggered(Builder.BuildGun);
    EXPECT_EQ(Builder.BuildState->GetConstructedBuildings().Num(), 512 + 1);
}
