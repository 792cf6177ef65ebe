/*
 * Tests the parallel mode, where side rows run beside the main row, by playing it as a player
 * would. The fixture's game, builder and helpers place a row with a click, an aim and a tick; the
 * tests then read back the preview instances or the constructed buildings. RowsLocations computes
 * the expected points in the order in which the mode adds them, since ExpectLocations compares
 * index by index. Curve parameters live on the module, so a test sets them after the game starts
 * and before the tick that should show them.
 */
#include "ArcwrightRowHandlerTest.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "ParallelModeHandler.h"

class Arcwright_ParallelHandler : public FArcwrightRowHandlerTest
{
protected:
    void PlaceRows(int32 NumPieces) { StartRow(EArcformModeSubType::Parallel, NumPieces); }

    // The hologram's side copies, then each main piece followed by its side copies: the preview's order.
    static TArray<FVector> RowsLocations(int32 NumPieces, int32 NumSideRows, double Separation, bool bWithHologram)
    {
        // With 3 pieces, 1 side row and a separation of 1000 this gives (0, 1000), then (800, 0),
        // (800, 1000), (1600, 0) and so on up to (2400, 1000): 7 points.
        TArray<FVector> Locations;
        // Piece -1 stands for the hologram at X = 0, because a piece lies at 800 * (Piece + 1).
        for (int32 Piece = bWithHologram ? -1 : 0; Piece < NumPieces; ++Piece)
        {
            // Side 0 is the main row. The hologram skips it, as it fills that place itself and
            // gets no preview instance there.
            for (int32 Side = Piece < 0 ? 1 : 0; Side <= NumSideRows; ++Side)
            {
                Locations.Add(FVector(800.0 * (Piece + 1), Separation * Side, 0));
            }
        }
        return Locations;
    }
};

TEST_F(Arcwright_ParallelHandler, SideRowsRunBesideTheMainRow)
{
    struct FCase
    {
        int32 NumParallelZoops;
        float SeparationDistance;
        float RotationAngle;
        TArray<FVector> Expected;
    };
    const FCase Cases[] = {
        // One side row shows 1 + 3 x 2 pieces.
        {1, 1000, 0, RowsLocations(3, 1, 1000, true)},
        {2, 500, 0, RowsLocations(3, 2, 500, true)},
        // A negative angle puts the side rows on the other side.
        {1, 1000, -1e-4f, RowsLocations(3, 1, -1000, true)},
        // No side rows at all.
        {0, 1000, 0, RowsLocations(3, 0, 1000, false)},
        {-2, 1000, 0, RowsLocations(3, 0, 1000, false)},
    };
    for (const FCase& Case : Cases)
    {
        // Starting again gives each case a fresh game. It has to come before the parameters are
        // set, because it puts RotationAngle back to 0.
        StartWithBuilder();
        Module()->CurveParams.NumParallelZoops = Case.NumParallelZoops;
        Module()->CurveParams.SeparationDistance = Case.SeparationDistance;
        Module()->CurveParams.RotationAngle = Case.RotationAngle;
        PlaceRows(3);
        SCOPED_TRACE(FString::Printf(TEXT("%d rows %g apart at %g degrees"), Case.NumParallelZoops,
                                     Case.SeparationDistance, Case.RotationAngle)
                         .ToUtf8());
        // The tolerance leaves room for the tiny bend that the case with -1e-4 degrees puts into
        // its row.
        ExpectLocations(PreviewLocations(), Case.Expected, 0.1);
    }
}

TEST_F(Arcwright_ParallelHandler, TheCostAndTheBuildCoverEveryRow)
{
    PlaceRows(3);
    // Three main pieces with one side copy each, and the side copy of the hologram.
    ASSERT_EQ(NumPreviewInstances(), 7);
    const TArray<FItemAmount> Cost = Builder.BuildState->GetHologramCost();
    ASSERT_EQ(Cost.Num(), 1);
    // The hologram's own piece is paid for as well, so the cost covers one piece more than the 7
    // instances in the preview.
    EXPECT_EQ(Cost[0].Amount, 8 * ItemsPerPiece);

    // One item short must refuse the whole build: no building appears, not even the pieces that
    // could be paid for, and no child hologram stays behind.
    SetItems(8 * ItemsPerPiece - 1);
    Click();
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TEXT("Cannot afford to build Zoop.")), 1);
    EXPECT_TRUE(BuiltLocations().IsEmpty());
    EXPECT_TRUE(Builder.Hologram->Children.IsEmpty());

    // The refused click has to leave the row in place, since the next click builds it without a
    // new start or aim.
    SetItems(8 * ItemsPerPiece);
    TickOnce();
    Click();
    // The hologram's own piece is built first, at the origin; the others follow in the order of
    // the preview.
    TArray<FVector> Expected = {FVector::ZeroVector};
    Expected.Append(RowsLocations(3, 1, 1000, true));
    ExpectLocations(BuiltLocations(), Expected);
    EXPECT_FALSE(IsTickRunning());
}

TEST_F(Arcwright_ParallelHandler, ChangedRowsShowOnTheNextTick)
{
    PlaceRows(2);
    // The separation starts at 1000, so this leaves 600. The preview follows on the tick, without
    // another click or aim.
    Module()->AdjustSeparationDistance(-400);
    TickOnce();
    ExpectLocations(PreviewLocations(), RowsLocations(2, 1, 600, true));
    // One side row becomes three, so the two main pieces show 3 + 2 x 4 = 11 instances.
    Module()->AdjustNumParallelZoops(2);
    TickOnce();
    ExpectLocations(PreviewLocations(), RowsLocations(2, 3, 600, true));

    // Without a main piece the hologram's own side copies go too.
    AimAt(FVector(100, 10, 0));
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 0);
}

// A flat curve offsets each side copy across its own piece; a horizontal row bending vertically offsets every
// copy the same way.
TEST_F(Arcwright_ParallelHandler, SideCopiesFollowThePiecesUnlessTheRowBendsVertically)
{
    const ECurveBendAxis Axes[] = {ECurveBendAxis::Flat, ECurveBendAxis::Vertical};
    for (const ECurveBendAxis Axis : Axes)
    {
        StartWithBuilder();
        // StartWithBuilder sets straight rows, so the bend has to be set after it and before the
        // row is placed.
        Module()->CurveParams.RotationAngle = 10.0f;
        Module()->CurveParams.BendAxis = Axis;
        PlaceRows(3);
        const UInstancedStaticMeshComponent* const ISM =
            ICurveModeHandler::Execute_GetCachedISM(Module()->CurrentModeHandler);
        // Three instances are the fewest that let the loop below compare a pair; with fewer it
        // would pass without checking anything.
        ASSERT_GE(NumPreviewInstances(), 3) << int32(Axis);
        // Instance 0 is the hologram's side copy; then main piece, side copy, and so on.
        for (int32 Main = 1; Main + 1 < ISM->GetInstanceCount(); Main += 2)
        {
            FTransform MainPiece;
            FTransform SidePiece;
            ISM->GetInstanceTransform(Main, MainPiece, true);
            ISM->GetInstanceTransform(Main + 1, SidePiece, true);
            // On a flat curve the 1000 to the side is measured along the piece's own turned Y
            // axis. On a vertical bend it stays along the unturned Y axis, whatever the pitch of
            // the piece.
            const FVector Across = Axis == ECurveBendAxis::Flat
                                       ? MainPiece.GetRotation().RotateVector(FVector(0, 1000, 0))
                                       : FVector(0, 1000, 0);
            EXPECT_TRUE((SidePiece.GetLocation() - MainPiece.GetLocation()).Equals(Across, 1e-3))
                << int32(Axis) << " piece " << Main;
        }
    }
}

TEST_F(Arcwright_ParallelHandler, CancelEmptiesTheRowsAndTheNextRowStartsAfresh)
{
    PlaceRows(3);
    Cancel();
    EXPECT_EQ(NumPreviewInstances(), 0);
    EXPECT_FALSE(IsTickRunning());
    // This click starts a row with the handler still in use, as StartRow is not called again. The
    // new row is shorter than the cancelled one, so pieces left over from that would break the
    // count: 5 locations are expected, not 7.
    Click();
    AimAt(FVector(1600, 10, 0));
    TickOnce();
    ExpectLocations(PreviewLocations(), RowsLocations(2, 1, 1000, true));
}
