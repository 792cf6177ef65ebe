/*
 * Tests the Circle handler up to the click: how it starts, where it shows the ring, and which
 * changes make it lay the ring out again. The handler puts one preview instance on each side of a
 * regular polygon around the hologram and attaches them so that they travel with it, while a timer
 * tick watches the side count and whether the group can be paid for. Settings have to be made
 * before StartCircle to shape the first ring; later changes of the side count take effect at the
 * next tick. Positions are checked against the geometry in the fixture.
 */
#include "ArcwrightCircleModeTest.h"

#include "CircleModeHandler.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "CurveModeHandler.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSFoundationHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Player/KSCharacterPlayer.h"
#include "TimerManager.h"

class Arcwright_CircleMode : public FArcwrightCircleModeTest
{
};

struct FInitialiseCase
{
    const char* Label;
    // When false, null is passed to Initialise in place of the gun; bModule does the same for the
    // module.
    bool bBuildGun;
    bool bModule;
    // What the game lacks when the handler starts.
    bool bHologram;
    // The handler finds the player's inventory through the hologram's construction instigator, so
    // without one it cannot pay.
    bool bInstigator;
    TArray<FString> Errors;
};

// Each case takes away one link. The expected errors show how far the handler got, and in none of
// them may a ring or a timer be left behind.
TEST_F(Arcwright_CircleMode, InitialiseStopsAtTheFirstMissingLinkWithNoRingAndNoTick)
{
    const FInitialiseCase Cases[] = {
        {"no build gun", false, true, true, true, {TEXT("'InBuildGun' is null")}},
        {"no module", true, false, true, true, {TEXT("'InGameInstanceModule' is null")}},
        {"no hologram", true, true, false, true, {TEXT("'Hologram' is null"), TEXT("'this->CachedHologram' is null")}},
        {"no instigator",
         true,
         true,
         true,
         false,
         {TEXT("ConstructionInstigator is null."), TEXT("'this->PlayerInventory' is null")}},
    };
    for (const FInitialiseCase& Case : Cases)
    {
        StartCircleGame();
        GiveItems(1000);
        if (!Case.bHologram)
        {
            Builder.BuildState->SetHologram(nullptr);
        }
        if (!Case.bInstigator)
        {
            Builder.Hologram->SetConstructionInstigator(nullptr);
        }
        UCircleModeHandler* const Handler = NewObject<UCircleModeHandler>(Module());
        // Looked up by name, so the handler's function has to stay visible to the engine's
        // reflection as Initialise.
        const UFunction* const Initialise = Handler->FindFunction(TEXT("Initialise"));
        ASSERT_NE(Initialise, nullptr);
        Log.Clear();
        ASSERT_TRUE(Initialise->Invoke(Handler, Case.bBuildGun ? Builder.BuildGun : nullptr,
                                       Case.bModule ? Module() : nullptr));

        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), Case.Errors) << Case.Label;
        EXPECT_EQ(ICurveModeHandler::Execute_GetCachedISM(Handler), nullptr) << Case.Label;
        EXPECT_FALSE(World()->GetTimerManager().TimerExists(Module()->ModeTickTimerHandle)) << Case.Label;

        // A handler that never started neither builds nor ticks.
        Log.Clear();
        // Called on the handler directly, since no timer was started that would do it.
        ICurveModeHandler::Execute_OnTick(Handler, 0.0083f);
        ICurveModeHandler::Execute_OnPrimaryFire(Handler);
        EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty()) << Case.Label;
        EXPECT_TRUE(Builder.BuildState->GetConstructedBuildings().IsEmpty()) << Case.Label;
        EXPECT_TRUE(Builder.Hologram->Children.IsEmpty()) << Case.Label;
        // Cancel needs the module. With the hologram or the instigator missing it was already
        // stored, so cancel stays silent; with the gun or the module missing it reports the null.
        ICurveModeHandler::Execute_OnCancel(Handler);
        // The module is taken only once the build gun is there.
        const TArray<FString> CancelErrors = Case.bBuildGun && Case.bModule
                                                 ? TArray<FString>()
                                                 : TArray<FString>{TEXT("'GameInstanceModule' is null")};
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), CancelErrors) << Case.Label;
    }
}

TEST_F(Arcwright_CircleMode, TheModuleStartsTheRingAndTheTickWithoutAHitResult)
{
    UObject* const Handler = StartCircle();
    ASSERT_NE(Cast<UCircleModeHandler>(Handler), nullptr);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
    // The side count the module starts with, one instance a side.
    EXPECT_EQ(RingTransforms().Num(), 32);
    EXPECT_TRUE(IsTickRunning());
    // The game keeps placing the hologram: the handler never holds it.
    EXPECT_FALSE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler));

    // Each tick shows whether the group can be paid for.
    Tick();
    // The builder has no items yet, so the first tick must mark the hologram as not to be built.
    EXPECT_EQ(Builder.Hologram->GetPlacementMaterialState(), EKSHologramMaterialState::Invalid);
    // 32 pieces of the ring and the hologram itself.
    GiveItems(33 * ItemsPerPiece);
    Tick();
    EXPECT_EQ(Builder.Hologram->GetPlacementMaterialState(), EKSHologramMaterialState::Valid);

    Module()->RefreshHandlers(true);
    // Refreshing with true must stop the timer and empty the ring; the component itself is still
    // there to be asked for its count.
    EXPECT_FALSE(World()->GetTimerManager().TimerExists(Module()->ModeTickTimerHandle));
    EXPECT_EQ(ICurveModeHandler::Execute_GetCachedISM(Handler)->GetInstanceCount(), 0);
}

struct FRingCase
{
    int32 NumSides;
    float Width;
    FVector Location;
    double Yaw;
};

// The cases vary side count, piece width, place and turn. Four sides of 800 is the smallest ring:
// its distance comes out as 0, so all four pieces stand on the hologram.
TEST_F(Arcwright_CircleMode, TheRingHasOnePieceASideAroundTheHologramAndTravelsWithIt)
{
    const FRingCase Cases[] = {
        {32, 800.0f, FVector::ZeroVector, 0.0},
        {6, 800.0f, FVector(1000, -500, 200), 30.0},
        {4, 800.0f, FVector(-30, 40, 0), 0.0},
        {8, 400.0f, FVector(-250, 75, 10), -90.0},
        {12, 1200.0f, FVector(5000, 5000, -800), 135.0},
    };
    const FTransform Moved(FRotator(0, 45, 0), FVector(300, 200, 100));
    for (const FRingCase& Case : Cases)
    {
        const FString Label = FString::Printf(TEXT("%d sides %g wide"), Case.NumSides, Case.Width);
        // Width, place and side count are all set before StartCircle, because the ring is laid out
        // there.
        Foundation()->Width = Case.Width;
        Builder.Hologram->SetActorLocationAndRotation(Case.Location, FRotator(0, Case.Yaw, 0));
        Module()->CurveParams.NumCircleSides = Case.NumSides;
        StartCircle();

        // The list copies the starting transform before the hologram is moved, so the first round
        // checks the ring as made and the second after a move. No tick runs in between: the
        // instances have to follow by themselves.
        for (const FTransform& Hologram : {Builder.Hologram->GetActorTransform(), Moved})
        {
            Builder.Hologram->SetActorTransform(Hologram);
            const TArray<FTransform> Ring = RingTransforms();
            ASSERT_EQ(Ring.Num(), Case.NumSides) << Label.ToUtf8();
            for (int32 Index = 0; Index < Case.NumSides; ++Index)
            {
                ExpectTransform(Ring[Index],
                                ExpectedInstance(ExpectedPiece(Index, Case.NumSides, Case.Width), Hologram),
                                FString::Printf(TEXT("%s, piece %d"), *Label, Index));
            }
        }
    }
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

// Checks against a fixed number instead of the fixture's formula, so a mistake shared by handler
// and formula would still show.
TEST_F(Arcwright_CircleMode, ThirtyTwoFoundationsStandThirtySixSixtyOneFromTheHologram)
{
    StartCircle();
    const TArray<FTransform> Ring = RingTransforms();
    ASSERT_EQ(Ring.Num(), 32);
    for (const FTransform& Instance : Ring)
    {
        // Adds back the turned mesh offset that the preview takes off, which gives the place of
        // the piece itself.
        const FVector Piece = Instance.GetTranslation() + Instance.GetRotation().RotateVector(MeshOffset);
        // Measured from the world's origin, so this relies on the hologram standing there. 400 /
        // tan(180 / 32 degrees) is about 4061.2, less half a width of 400.
        EXPECT_NEAR(Piece.Size(), 3661.2, 0.1);
        // Facing outwards.
        EXPECT_NEAR(Instance.GetRotation().GetAxisX() | Piece.GetSafeNormal(), 1.0, 1e-6);
    }
}

// The refused counts are odd, below four or negative. A refused count must not clear the ring, and
// a good one afterwards must bring up a new ring.
TEST_F(Arcwright_CircleMode, ASideCountTheRingCannotTakeKeepsTheRingShown)
{
    StartCircle();
    const TArray<FTransform> Shown = RingTransforms();
    ASSERT_EQ(Shown.Num(), 32);
    // The module takes any count: 32 - 40 leaves -8.
    Module()->AdjustNumCircleSides(-40);
    // No two neighbours are equal, so each round is a change that the tick notices and reports.
    const int32 Counts[] = {-8, 5, 3, 2, 0, -2, 31};
    for (const int32 Count : Counts)
    {
        Module()->CurveParams.NumCircleSides = Count;
        Log.Clear();
        Tick();
        EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("Failed to calculate circle transforms.")), 1)
            << Count;
        ASSERT_EQ(RingTransforms().Num(), 32) << Count;
        for (int32 Index = 0; Index < 32; ++Index)
        {
            EXPECT_TRUE(RingTransforms()[Index].Equals(Shown[Index])) << Count;
        }
        // Reported once, not every tick.
        Log.Clear();
        // The count is unchanged since the last tick, so the handler must not try it again even
        // though it failed.
        Tick();
        EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty()) << Count;
    }
    Module()->CurveParams.NumCircleSides = 10;
    Tick();
    EXPECT_EQ(RingTransforms().Num(), 10);
}

// With no earlier ring to keep there is no component at all, but the handler still counts as
// started and its tick runs.
TEST_F(Arcwright_CircleMode, AStartWithACountTheRingCannotTakeShowsNoRing)
{
    Module()->AdjustNumCircleSides(-40);
    StartCircle();
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("Failed to calculate circle transforms.")});
    EXPECT_EQ(Ring(), nullptr);
    EXPECT_TRUE(IsTickRunning());
}

TEST_F(Arcwright_CircleMode, OnlyTheSideCountLaysTheRingOutAgain)
{
    StartCircle();
    // A piece taken away by hand shows whether the ring was laid out again.
    Ring()->RemoveInstance(0);
    Module()->AdjustRotationAngle(30.0f);
    Module()->AdjustSeparationDistance(250.0f);
    Module()->AdjustNumParallelZoops(2);
    Module()->CycleBendAxis(false);
    Tick();
    EXPECT_EQ(RingTransforms().Num(), 31);
    Module()->AdjustNumCircleSides(2);
    // Still 31, so none of the four settings changed above made a new ring.
    Tick();
    // 32 + 2: the new ring follows the setting, not the 31 instances that were left.
    EXPECT_EQ(RingTransforms().Num(), 34);
}

// The handler does not hold the hologram, so the game must go on moving it to the aim while the
// sub-mode runs.
TEST_F(Arcwright_CircleMode, TheHologramKeepsFollowingTheAimWithItsRing)
{
    StartCircle();
    FHitResult Aim;
    Aim.bBlockingHit = true;
    Aim.Location = FVector(2000, -700, 50);
    Aim.ImpactPoint = Aim.Location;
    Builder.BuildGun->SetHitResult(Aim);

    Tick();

    // Read back after the tick, so the ring is held against where the hologram really stands, with
    // any turn the game gave it.
    const FTransform Hologram = Builder.Hologram->GetActorTransform();
    EXPECT_TRUE(Hologram.GetTranslation().Equals(Aim.Location, 1e-6));
    const TArray<FTransform> Ring = RingTransforms();
    ASSERT_EQ(Ring.Num(), 32);
    for (int32 Index = 0; Index < 32; ++Index)
    {
        ExpectTransform(Ring[Index], ExpectedInstance(ExpectedPiece(Index, 32, 800.0), Hologram),
                        FString::Printf(TEXT("piece %d"), Index));
    }
}
