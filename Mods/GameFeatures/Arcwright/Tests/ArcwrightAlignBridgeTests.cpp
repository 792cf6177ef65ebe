#include "ArcwrightAlignTest.h"
#include "Arcwright_Helpers.h"
#include "Crafting/KSRecipe.h"
#include "Buildables/KSBuildable.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Construction/KSConstructDisqualifiers.h"
#include "Engine/HitResult.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSFoundationHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Player/KSCharacterPlayer.h"
#include "SplineTileChainSolver.h"
#include "UObject/GarbageCollection.h"

namespace
{
    // Where the builder's hologram stands when the test starts, and so the anchor.
    const FVector AnchorPlace(1000, 2000, 300);

    FVector Ahead(double NumTiles, double Sideways = 0.0)
    {
        return AnchorPlace + FVector(NumTiles * FArcwrightAlignTest::PieceDepth, Sideways, 0.0);
    }
}

class Arcwright_AlignBridge : public FArcwrightAlignTest
{
protected:
    // Anchors, aims at the target and lets the mode tick follow.
    void AnchorAndAim(const FVector& Target)
    {
        Anchor();
        AimAt(Target);
        Tick(2);
    }

    // The solver's bridge from the anchor, unturned, to the target turned by Yaw degrees.
    static bool SolveFromAnchor(const FVector& Target, double Yaw, TArray<TVector2<double>>& OutPositions)
    {
        TArray<float> Headings;
        return FSplineTileChainSolver::Solve(TVector2<double>(AnchorPlace.X, AnchorPlace.Y), 0.0f,
                                             TVector2<double>(Target.X, Target.Y),
                                             float(FMath::DegreesToRadians(Yaw)), float(PieceDepth), 0.55f,
                                             OutPositions, Headings);
    }

    // The preview shows a piece at each place, at the anchor's height.
    void ExpectBridgeShown(const TArray<TVector2<double>>& Places, bool bValid, const char* Name) const
    {
        EXPECT_EQ(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler()), bValid) << Name;
        const TArray<FVector> Locations = InstanceLocations(FAlignModeHandlerTestAccess::Preview(*Handler()));
        ASSERT_EQ(Locations.Num(), Places.Num()) << Name;
        for (int32 Index = 0; Index < Places.Num(); ++Index)
        {
            EXPECT_NEAR(Locations[Index].X, Places[Index].X, 1e-3) << Name << " " << Index;
            EXPECT_NEAR(Locations[Index].Y, Places[Index].Y, 1e-3) << Name << " " << Index;
            EXPECT_NEAR(Locations[Index].Z, AnchorPlace.Z - PieceHeight / 2, 1e-6) << Name << " " << Index;
        }
    }
};

TEST_F(Arcwright_AlignBridge, AFirstClickWhileTheHologramShowsInvalidDoesNothing)
{
    MakeAlignHandler();
    Builder.Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
    Click();
    EXPECT_EQ(FAlignModeHandlerTestAccess::Anchor(*Handler()), nullptr);
    EXPECT_FALSE(FAlignModeHandlerTestAccess::IsAnchored(*Handler()));
    EXPECT_FALSE(Module()->ModeTickTimerHandle.IsValid());
    EXPECT_FALSE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler()));
}

TEST_F(Arcwright_AlignBridge, TheFirstClickLeavesAnAnchorWhereTheHologramStandsAndStartsTheModeTick)
{
    Builder.Hologram->SetActorRotation(FRotator(0, 30, 0));
    Anchor();
    AKSHologram* const AnchorHologram = FAlignModeHandlerTestAccess::Anchor(*Handler());
    ASSERT_NE(AnchorHologram, nullptr);
    EXPECT_NE(AnchorHologram, Builder.Hologram);
    EXPECT_TRUE(AnchorHologram->GetActorLocation().Equals(AnchorPlace, 1e-9));
    EXPECT_NEAR(AnchorHologram->GetActorRotation().Yaw, 30.0, 1e-9);
    EXPECT_FALSE(AnchorHologram->IsHidden());
    EXPECT_EQ(AnchorHologram->GetRecipe().Get(), FoundationRecipe());
    EXPECT_TRUE(IsModeTickRunning());
    EXPECT_EQ(ICurveModeHandler::Execute_GetCachedISM(Handler()),
              Arcwright_Helpers::GetISMFromHolo(Builder.Hologram));
    // The aim meets nothing, so the handler holds the hologram.
    EXPECT_TRUE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler()));
}

// Along the anchor's forward side (depth 800), the target facing the same way.
TEST_F(Arcwright_AlignBridge, AStraightTargetGetsWholePiecesBetweenAnchorAndTarget)
{
    struct FStraightCase
    {
        double NumTiles;
        int32 NumPieces;
        bool bValid;
    };
    const FStraightCase Cases[] = {
        {3.0, 2, true}, {5.0, 4, true}, {3.4, 2, true}, {3.5, 3, true},
        {1.3, 0, true}, {1.21, 0, true}, {1.1, 0, false}, {0.0, 0, false},
    };
    for (const FStraightCase& Case : Cases)
    {
        StartAlignGame();
        AnchorAndAim(Ahead(Case.NumTiles) - FVector(0, 0, 700));
        // The target rides the anchor's plane where the aim crosses it.
        EXPECT_TRUE(Builder.Hologram->GetActorLocation().Equals(Ahead(Case.NumTiles), 1e-6)) << Case.NumTiles;
        EXPECT_EQ(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler()), Case.bValid) << Case.NumTiles;
        const TArray<FVector> Locations = InstanceLocations(FAlignModeHandlerTestAccess::Preview(*Handler()));
        ASSERT_EQ(Locations.Num(), Case.NumPieces) << Case.NumTiles;
        for (int32 Index = 0; Index < Locations.Num(); ++Index)
        {
            // The preview mesh's origin lies half a piece below the piece's centre.
            EXPECT_TRUE(Locations[Index].Equals(Ahead(Index + 1) - FVector(0, 0, PieceHeight / 2), 1e-3))
                << Case.NumTiles << " piece " << Index;
        }
    }
}

// Off the anchor's line, or turned, the target takes the solver's chain.
TEST_F(Arcwright_AlignBridge, AnOffsetOrTurnedTargetIsBridgedByTheSolver)
{
    struct FCurvedCase
    {
        const char* Name;
        double Sideways;
        double Yaw;
    };
    const FCurvedCase Cases[] = {{"sideways", 600.0, 0.0}, {"turned", 0.0, 20.0}, {"both", -900.0, -35.0}};
    for (const FCurvedCase& Case : Cases)
    {
        StartAlignGame();
        Anchor();
        Builder.Hologram->SetActorRotation(FRotator(0, Case.Yaw, 0));
        AimAt(Ahead(4.0, Case.Sideways));
        Tick(2);

        TArray<TVector2<double>> Positions;
        const bool bReached = SolveFromAnchor(Ahead(4.0, Case.Sideways), Case.Yaw, Positions);
        ASSERT_GT(Positions.Num(), 0) << Case.Name;
        ExpectBridgeShown(Positions, bReached, Case.Name);
    }
}

// A straight run needs the target turned by less than 0.052 rad (2.98 degrees) and within about 3 degrees of the
// anchor's line (cosine 0.9986); past either the solver bridges it.
TEST_F(Arcwright_AlignBridge, OnlyANearlyStraightTargetTakesTheStraightRun)
{
    struct FCase
    {
        const char* Name;
        double Sideways;
        double Yaw;
        bool bStraight;
    };
    const FCase Cases[] = {
        {"turned 2.9 degrees", 0.0, 2.9, true},
        {"turned 3.1 degrees", 0.0, 3.1, false},
        {"turned -3.1 degrees", 0.0, -3.1, false},
        {"2.9 degrees off the line", 160.0, 0.0, true},
        {"3.2 degrees off the line", 180.0, 0.0, false},
    };
    for (const FCase& Case : Cases)
    {
        StartAlignGame();
        Anchor();
        Builder.Hologram->SetActorRotation(FRotator(0, Case.Yaw, 0));
        const FVector Target = Ahead(4.0, Case.Sideways);
        AimAt(Target);
        Tick(2);

        TArray<TVector2<double>> Expected;
        bool bValid = true;
        if (Case.bStraight)
        {
            Expected = {{Ahead(1).X, Ahead(1).Y}, {Ahead(2).X, Ahead(2).Y}, {Ahead(3).X, Ahead(3).Y}};
        }
        else
        {
            bValid = SolveFromAnchor(Target, Case.Yaw, Expected);
        }
        ExpectBridgeShown(Expected, bValid, Case.Name);
    }
}

// A change of the curve strength or of the direction solves again at once, though the target has not moved.
TEST_F(Arcwright_AlignBridge, CurveStrengthAndDirectionChangesRecomputeTheBridge)
{
    AnchorAndAim(Ahead(4.0, 600.0));
    const TArray<FVector2D> Before = FAlignModeHandlerTestAccess::Positions(*Handler());
    Module()->AlignIncreaseCurveStrength();
    Module()->AlignIncreaseCurveStrength();
    Tick(1);
    EXPECT_NE(FAlignModeHandlerTestAccess::Positions(*Handler()), Before);

    // Leaving to the right, the bridge heads for the target from the anchor's right side.
    Module()->CycleAlignDirectionForward();
    Tick(1);
    const TArray<FVector2D>& Right = FAlignModeHandlerTestAccess::Positions(*Handler());
    ASSERT_FALSE(Right.IsEmpty());
    EXPECT_GT(Right[0].Y, AnchorPlace.Y + 100.0);
}

TEST_F(Arcwright_AlignBridge, TheBridgeIsKeptUntilTheTargetMovesFifteenOrTurnsTwoDegrees)
{
    // 968 from the anchor: a tenth of a piece more than the nearest that gets a bridge.
    AnchorAndAim(Ahead(1.21));
    EXPECT_TRUE(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler()));
    AimAt(Ahead(1.21) - FVector(10, 0, 0));
    Tick(2);
    EXPECT_TRUE(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler())) << "a move of 10 keeps the bridge";
    AimAt(Ahead(1.21) - FVector(16, 0, 0));
    Tick(2);
    EXPECT_FALSE(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler())) << "a move of 16 recomputes";

    // 970 from the anchor, then exactly 15 nearer: 955 is too close for a fresh bridge.
    StartAlignGame();
    AnchorAndAim(AnchorPlace + FVector(970, 0, 0));
    ASSERT_TRUE(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler()));
    AimAt(AnchorPlace + FVector(955, 0, 0));
    Tick(2);
    EXPECT_FALSE(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler())) << "a move of exactly 15 recomputes";

    // Back where the kept bridge still holds, but a fresh one would not.
    StartAlignGame();
    AnchorAndAim(Ahead(1.21));
    AimAt(Ahead(1.21) - FVector(10, 0, 0));
    Tick(2);
    Builder.Hologram->SetActorRotation(FRotator(0, 1.5, 0));
    Tick(2);
    EXPECT_TRUE(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler())) << "a turn of 1.5 degrees keeps it";
    Builder.Hologram->SetActorRotation(FRotator(0, 2.5, 0));
    Tick(2);
    EXPECT_FALSE(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler())) << "a turn of 2.5 degrees recomputes";
}

TEST_F(Arcwright_AlignBridge, TheTargetFollowsTheAimOverTheAnchorsPlane)
{
    AnchorAndAim(Ahead(3.0));
    // An aim ray that never comes down to the plane.
    FHitResult Level;
    Level.TraceStart = Ahead(5.0) + FVector(0, 0, 500);
    Level.TraceEnd = Ahead(9.0) + FVector(0, 0, 500);
    Level.Location = Level.TraceEnd;
    Builder.BuildGun->SetHitResult(Level);
    Tick(2);
    // The game puts the hologram where the aim ended; the tick finds no place on the plane and leaves the preview.
    EXPECT_TRUE(Builder.Hologram->GetActorLocation().Equals(Level.Location, 1e-6));
    EXPECT_EQ(InstanceLocations(FAlignModeHandlerTestAccess::Preview(*Handler())).Num(), 2);
    // The aim reaches 100000: one that comes down to the plane 120000 away does not reach it either.
    FHitResult Far;
    Far.TraceStart = Ahead(5.0) + FVector(0, 0, 1000);
    Far.TraceEnd = Far.TraceStart + FVector(120000, 0, -1000);
    Far.Location = Far.TraceEnd;
    Builder.BuildGun->SetHitResult(Far);
    Tick(2);
    EXPECT_TRUE(Builder.Hologram->GetActorLocation().Equals(Far.Location, 1e-6));
    EXPECT_EQ(InstanceLocations(FAlignModeHandlerTestAccess::Preview(*Handler())).Num(), 2);

    // Where the aim meets something the game places the target, and the tick only brings it back to the
    // anchor's height, leaving what is within 1 of it.
    struct FBlockingCase
    {
        double Lift;
        double ExpectedZ;
    };
    const FBlockingCase Cases[] = {{50.0, AnchorPlace.Z},
                                   {-40.0, AnchorPlace.Z},
                                   {1.2, AnchorPlace.Z},
                                   {1.0, AnchorPlace.Z + 1.0},
                                   {0.5, AnchorPlace.Z + 0.5}};
    for (const FBlockingCase& Case : Cases)
    {
        FHitResult Hit;
        Hit.TraceStart = Ahead(4.0) + FVector(0, 0, 5000);
        Hit.TraceEnd = Ahead(4.0) - FVector(0, 0, 5000);
        Hit.Location = Ahead(4.0) + FVector(0, 0, Case.Lift);
        Hit.ImpactPoint = Hit.Location;
        Hit.bBlockingHit = true;
        Builder.BuildGun->SetHitResult(Hit);
        Builder.Hologram->SetActorLocation(Hit.Location);
        ICurveModeHandler::Execute_OnTick(Handler(), 0.0083f);
        EXPECT_FALSE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler()));
        EXPECT_NEAR(Builder.Hologram->GetActorLocation().Z, Case.ExpectedZ, 1e-4) << Case.Lift;
        EXPECT_NEAR(Builder.Hologram->GetActorLocation().X, Ahead(4.0).X, 1e-6) << Case.Lift;
    }
}

TEST_F(Arcwright_AlignBridge, PlacementFeedbackShowsWhetherTheBridgeCanBeBuiltAndPaidFor)
{
    struct FFeedbackCase
    {
        const char* Name;
        double NumTiles;
        int32 NumPiecesOfItems;
        EKSHologramMaterialState Expected;
        UClass* Disqualifier;
    };
    const FFeedbackCase Cases[] = {
        {"buildable", 3.0, 100, EKSHologramMaterialState::Valid, nullptr},
        {"unaffordable", 3.0, 3, EKSHologramMaterialState::Invalid, UKSCDUnaffordable::StaticClass()},
        {"too close", 1.1, 100, EKSHologramMaterialState::Invalid, UKSCDInvalidPlacement::StaticClass()},
    };
    for (const FFeedbackCase& Case : Cases)
    {
        StartAlignGame();
        Builder.Character->GetInventory()->RemoveItems(FItemAmount(ItemClass(), 100 * ItemsPerPiece));
        GiveItems(Case.NumPiecesOfItems);
        AnchorAndAim(Ahead(Case.NumTiles));
        const AKSHologram* const AnchorHologram = FAlignModeHandlerTestAccess::Anchor(*Handler());
        EXPECT_EQ(Builder.Hologram->GetPlacementMaterialState(), Case.Expected) << Case.Name;
        EXPECT_EQ(AnchorHologram->GetPlacementMaterialState(), Case.Expected) << Case.Name;
        const TArray<TSubclassOf<UKSConstructDisqualifier>> Disqualifiers =
            Arcwright_Helpers::GetConstructDisqualifiers(Builder.Hologram);
        if (Case.Disqualifier == nullptr)
        {
            EXPECT_TRUE(Disqualifiers.IsEmpty()) << Case.Name;
        }
        else
        {
            ASSERT_EQ(Disqualifiers.Num(), 1) << Case.Name;
            EXPECT_EQ(Disqualifiers[0].Get(), Case.Disqualifier) << Case.Name;
        }
    }
}

// The aim lives in the build gun; a gun that is gone leaves the target where it was.
TEST_F(Arcwright_AlignBridge, ATickAfterTheBuildGunIsGoneLeavesTheTarget)
{
    AnchorAndAim(Ahead(3.0));
    Builder.BuildGun->Destroy();
    CollectGarbage(RF_NoFlags);
    Builder.Hologram->SetActorLocation(Ahead(2.0));
    Tick(2);
    EXPECT_TRUE(Builder.Hologram->GetActorLocation().Equals(Ahead(2.0), 1e-9));
    EXPECT_FALSE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler()));
}
