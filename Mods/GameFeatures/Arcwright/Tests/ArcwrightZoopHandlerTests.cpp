#include "ArcwrightRowHandlerTest.h"

#include "AkPostedEventLog.h"
#include "Buildables/KSBuildable.h"
#include "Buildables/KSBuildableSubsystem.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSBuildableHologram.h"
#include "Hologram/KSHologram.h"
#include "Hologram/KSRampHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Player/KSCharacterPlayer.h"
#include "Patching/HookMacros.h"
#include "Subsystems/KSCentralStorageSubsystem.h"
#include "TimerManager.h"
#include "ParallelModeHandler.h"
#include "ZoopModeHandler.h"

class Arcwright_ZoopHandler : public FArcwrightRowHandlerTest
{
protected:
    void PlaceRow(int32 NumPieces)
    {
        StartRow(EArcformModeSubType::Zoop, NumPieces);
        ASSERT_EQ(NumPreviewInstances(), NumPieces);
    }

    // An aim that meets nothing, from Start towards End.
    void AimAlong(const FVector& Start, const FVector& End)
    {
        FHitResult Hit;
        Hit.TraceStart = Start;
        Hit.TraceEnd = End;
        Hit.Location = End;
        Builder.BuildGun->SetHitResult(Hit);
    }

    static TArray<FVector> RowLocations(int32 NumPieces, int32 First = 1)
    {
        TArray<FVector> Locations;
        for (int32 Piece = First; Piece <= NumPieces; ++Piece)
        {
            Locations.Add(FVector(800.0 * Piece, 0, 0));
        }
        return Locations;
    }
};

// Initialise stops at the first missing link, logs it under its name, and a handler left so does nothing.
TEST_F(Arcwright_ZoopHandler, InitialiseStopsAtTheFirstMissingLinkInOrder)
{
    struct FCase
    {
        const TCHAR* Name;
        TFunction<void(FArcwrightBuilder&)> Break;
        bool bGun;
        bool bModule;
        TArray<FString> Errors;
    };
    const FCase Cases[] = {
        {TEXT("no gun"), nullptr, false, true, {TEXT("'InBuildGun' is null")}},
        {TEXT("no module"), nullptr, true, false, {TEXT("'InGameInstanceModule' is null")}},
        {TEXT("no build state"), [](FArcwrightBuilder& B) { B.BuildGun->SetBuildState(nullptr); }, true, true,
         {TEXT("'BuildGunStateBuild' is null"), TEXT("'this->CachedHologram' is null")}},
        {TEXT("no hologram"), [](FArcwrightBuilder& B) { B.BuildState->SetHologram(nullptr); }, true, true,
         {TEXT("'Hologram' is null"), TEXT("'this->CachedHologram' is null")}},
        {TEXT("no instigator"), [](FArcwrightBuilder& B) { B.Hologram->SetConstructionInstigator(nullptr); }, true,
         true, {TEXT("ConstructionInstigator is null."), TEXT("'this->PlayerInventory' is null")}},
        {TEXT("everything"), nullptr, true, true, {}},
    };
    // The Parallel handler shares the checks.
    for (UClass* const HandlerClass : {UZoopModeHandler::StaticClass(), UParallelModeHandler::StaticClass()})
    {
        for (const FCase& Case : Cases)
        {
            const std::string Label = HandlerClass->GetName().ToUtf8() + ", " + FString(Case.Name).ToUtf8();
            StartWithBuilder();
            if (Case.Break)
            {
                Case.Break(Builder);
            }
            UCurvedRowModeHandler* const Handler = NewObject<UCurvedRowModeHandler>(Module(), HandlerClass);
            Log.Clear();
            Handler->Initialise(Case.bGun ? Builder.BuildGun : nullptr, Case.bModule ? Module() : nullptr);
            EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), Case.Errors) << Label;

            if (!Case.Errors.IsEmpty())
            {
                EXPECT_FALSE(Handler->Finalise()) << Label;
            }
            Module()->CurrentModeHandler = Handler;
            Click();
            TickOnce();
            EXPECT_EQ(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler), Case.Errors.IsEmpty())
                << Label;
            Click();
            Cancel();
            EXPECT_FALSE(IsTickRunning()) << Label;
        }
    }
}

TEST_F(Arcwright_ZoopHandler, AFirstClickIsIgnoredWhileTheHologramShowsInvalid)
{
    UObject* const Handler = StartHandler(EArcformModeSubType::Zoop);
    Builder.Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
    Click();
    EXPECT_FALSE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler));
    EXPECT_FALSE(IsTickRunning());

    Builder.Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Valid);
    Click();
    EXPECT_TRUE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler));
    EXPECT_TRUE(IsTickRunning());
}

// The tick starts with the first click, is paused while the group is built, resumes when that fails and stops
// with a build or a cancel.
TEST_F(Arcwright_ZoopHandler, TheModeTickFollowsTheClicks)
{
    TArray<bool> PausedWhileBuilding;
    HOOK_BEFORE_VIRTUAL(AKSHologram::CanConstruct, GetMutableDefault<AKSHologram>(),
                        [this, &PausedWhileBuilding](auto&, const AKSHologram*) {
                            PausedWhileBuilding.Add(
                                World()->GetTimerManager().IsTimerPaused(Module()->ModeTickTimerHandle));
                        });
    UObject* const Handler = StartHandler(EArcformModeSubType::Zoop);
    EXPECT_FALSE(IsTickRunning());
    Click();
    EXPECT_TRUE(IsTickRunning());
    AimAt(FVector(2400, 10, 0));
    TickOnce();

    SetItems(3 * ItemsPerPiece);
    Click();
    EXPECT_TRUE(IsTickRunning());
    EXPECT_TRUE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler));
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TEXT("Cannot afford to build Zoop.")), 1);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("Failed to finalise Zoop mode.")), 1);

    // The tick shows the hologram valid again once the player can pay.
    SetItems(4 * ItemsPerPiece);
    TickOnce();
    Click();
    EXPECT_FALSE(IsTickRunning());
    EXPECT_FALSE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler));
    EXPECT_EQ(PausedWhileBuilding, TArray<bool>({true, true}));

    Click();
    EXPECT_TRUE(IsTickRunning());
    Cancel();
    EXPECT_FALSE(IsTickRunning());
    EXPECT_FALSE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler));
}

TEST_F(Arcwright_ZoopHandler, ThePreviewFollowsTheAim)
{
    struct FCase
    {
        double AimX;
        int32 Pieces;
    };
    const FCase Cases[] = {
        {300, 0}, {800, 1}, {2400, 3}, {2300, 3}, {4500, 6}, {800 * 250, 200}, {800 * 2, 2},
    };
    StartHandler(EArcformModeSubType::Zoop);
    Click();
    for (const FCase& Case : Cases)
    {
        AimAt(FVector(Case.AimX, 10, 0));
        TickOnce();
        EXPECT_EQ(NumPreviewInstances(), Case.Pieces) << "aim at " << Case.AimX;
    }
    ExpectLocations(PreviewLocations(), RowLocations(2));
    // The hologram itself stays where the click fixed it.
    EXPECT_EQ(Builder.Hologram->GetActorLocation(), FVector::ZeroVector);
}

// The direction is the allowed one whose plane the aim meets first; a forced direction is the only one allowed.
TEST_F(Arcwright_ZoopHandler, TheRowRunsOnlyInAnAllowedDirection)
{
    struct FCase
    {
        EHologramZoopDirections Forced;
        bool bInvert;
        FVector Aim;
        TArray<FVector> Expected;
    };
    const FCase Cases[] = {
        {EHologramZoopDirections::None, false, FVector(10, -1600, 0), {FVector(0, -800, 0), FVector(0, -1600, 0)}},
        {EHologramZoopDirections::Right, false, FVector(2400, 10, 0), {}},
        {EHologramZoopDirections::Right, false, FVector(10, 1600, 0), {FVector(0, 800, 0), FVector(0, 1600, 0)}},
        // A foundation's rows run level, so inverted only up or down remain.
        {EHologramZoopDirections::None, true, FVector(2400, 10, 0), {}},
    };
    for (const FCase& Case : Cases)
    {
        StartWithBuilder();
        Module()->CurveParams.ForcedZoopDirection = Case.Forced;
        Module()->CurveParams.InvertValidZoopDirections = Case.bInvert;
        StartHandler(EArcformModeSubType::Zoop);
        Click();
        AimAt(Case.Aim);
        TickOnce();
        SCOPED_TRACE(Case.Aim.ToString().ToUtf8());
        ExpectLocations(PreviewLocations(), Case.Expected);
    }
}

// Within half a foundation (400) of the hologram no direction is chosen. Once chosen, it holds until the aim comes
// back that close while no piece shows; then the next aim chooses afresh.
TEST_F(Arcwright_ZoopHandler, AimingBackAtTheHologramBeforeAnyPieceShowsReleasesTheDirection)
{
    struct FCase
    {
        const char* Name;
        TArray<FVector> Aims;
        TArray<FVector> Expected;
    };
    // (300, 300) is 424 away and chooses right with no piece yet: the hologram is nearer than the first piece.
    const FVector RightNoPiece(300, 300, 0);
    const FVector Close(100, 10, 0);
    const FVector FarLeft(10, -1600, 0);
    const FVector FarRight(10, 1600, 0);
    const FCase Cases[] = {
        {"released", {RightNoPiece, Close, FarLeft}, {FVector(0, -800, 0), FVector(0, -1600, 0)}},
        {"held without coming back", {RightNoPiece, FarLeft}, {}},
        // The aim comes close while pieces still show, and leaves before a tick sees none.
        {"held while pieces show", {FarRight, Close, FarLeft}, {}},
        // Exactly 400 away is not close: it neither releases the direction nor is too near to choose one.
        {"not released exactly 400 away", {RightNoPiece, FVector(320, 240, 0), FarRight},
         {FVector(0, 800, 0), FVector(0, 1600, 0)}},
        {"chosen exactly 400 away", {FVector(320, 240, 0), FarRight}, {}},
    };
    for (const FCase& Case : Cases)
    {
        StartWithBuilder();
        StartHandler(EArcformModeSubType::Zoop);
        Click();
        for (const FVector& Aim : Case.Aims)
        {
            AimAt(Aim);
            TickOnce();
        }
        SCOPED_TRACE(Case.Name);
        ExpectLocations(PreviewLocations(), Case.Expected);
    }
}

// A row bent vertically stands in a vertical plane that an aim from above never crosses, so the count follows the
// aim ray instead: from the piece counted last it looks three pieces either way, so the count moves with a
// sweeping aim but not to a far jump; a recomputed row starts from the pieces shown.
TEST_F(Arcwright_ZoopHandler, AVerticallyBentRowCountsAlongTheAimRay)
{
    Module()->CurveParams.BendAxis = ECurveBendAxis::Vertical;
    StartHandler(EArcformModeSubType::Zoop);
    Click();
    struct FStep
    {
        double AimX;
        int32 Pieces;
    };
    const FStep Sweep[] = {{2400, 3}, {4000, 5}, {4800, 6}, {800 * 12, 6}, {2400, 3}, {800, 1}, {10, 0}};
    for (const FStep& Step : Sweep)
    {
        AimAt(FVector(Step.AimX, 10, 0));
        TickOnce();
        EXPECT_EQ(NumPreviewInstances(), Step.Pieces) << "aim at " << Step.AimX;
    }

    for (const double AimX : {800.0, 2400.0, 4000.0, 4800.0})
    {
        AimAt(FVector(AimX, 10, 0));
        TickOnce();
    }
    ASSERT_EQ(NumPreviewInstances(), 6);
    // From the sixth piece the search reaches the ninth, short of the tenth aimed at.
    Module()->SetRotationAngle(0.001f);
    AimAt(FVector(800 * 10, 10, 0));
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 9);
}

// The vertical row stands in the plane y = 0. An aim at its twelfth piece is followed along the ray, three pieces at
// a time, when it runs within 0.05 of the plane's direction or starts within 150 of the plane; otherwise the point
// where it crosses the plane counts at once.
TEST_F(Arcwright_ZoopHandler, AVerticalRowFollowsTheRayOnlyForAnAimAlongOrNearItsPlane)
{
    struct FCase
    {
        const char* Name;
        double Across; // the aim's direction across the plane
        double Start;  // how far from the plane the aim starts
        int32 Pieces;
    };
    const FCase Cases[] = {
        {"almost along the plane", 0.04, 1000, 6},
        {"across the plane", 0.06, 1000, 12},
        {"starting near the plane", 0.3, 100, 3},
        {"starting away from the plane", 0.3, 200, 12},
    };
    const FVector Twelfth(800 * 12, 0, 0);
    for (const FCase& Case : Cases)
    {
        StartWithBuilder();
        Module()->CurveParams.BendAxis = ECurveBendAxis::Vertical;
        StartHandler(EArcformModeSubType::Zoop);
        Click();
        AimAt(FVector(2400, 10, 0));
        TickOnce();
        ASSERT_EQ(NumPreviewInstances(), 3) << Case.Name;

        const double Down = 0.2;
        const FVector Direction(FMath::Sqrt(1.0 - Case.Across * Case.Across - Down * Down), Case.Across, -Down);
        const FVector Start = Twelfth - Direction * (Case.Start / Case.Across);
        AimAlong(Start, Start + Direction * 1000.0);
        TickOnce();
        EXPECT_EQ(NumPreviewInstances(), Case.Pieces) << Case.Name;
    }
}

// Ramps step down a piece at a time, out of the level plane the row was chosen in, so the count follows the aim ray
// to the piece it meets below that plane.
TEST_F(Arcwright_ZoopHandler, ARowOfRampsCountsAlongTheAimRay)
{
    FActorSpawnParameters Carried;
    Carried.Owner = Builder.Character;
    Carried.Instigator = Builder.Character;
    AKSRampHologram* const Ramp = World()->SpawnActor<AKSRampHologram>(Carried);
    Ramp->Height = 200.0f;
    Ramp->SetConstructionInstigator(Builder.Character);
    Ramp->SetRecipe(FoundationRecipe());
    Ramp->AddBuildingMesh(MakeMesh(), FTransform::Identity);
    Builder.BuildState->SetHologram(Ramp);
    Builder.Hologram = Ramp;
    StartHandler(EArcformModeSubType::Zoop);
    Click();
    // The first count searches the whole row.
    AimAt(FVector(4800, 10, 0));
    TickOnce();
    ASSERT_EQ(NumPreviewInstances(), 6);
    AimAt(FVector(2400, 10, 0));
    TickOnce();
    ASSERT_EQ(NumPreviewInstances(), 3);
    // Aimed from above at the sixth ramp, which stands 1200 down: the aim never reaches the level plane.
    AimAt(FVector(4800, 10, -1200));
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 6);
}

// Changed direction rules clear the preview at once and the direction is chosen again from the aim.
TEST_F(Arcwright_ZoopHandler, ChangedDirectionRulesChooseTheDirectionAgain)
{
    PlaceRow(3);
    Module()->CycleForcedZoopDirection(false);
    Module()->CycleForcedZoopDirection(false);
    ASSERT_EQ(Module()->GetForcedZoopDirection(), EHologramZoopDirections::Right);
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 0);
    AimAt(FVector(10, 1600, 0));
    TickOnce();
    ExpectLocations(PreviewLocations(), {FVector(0, 800, 0), FVector(0, 1600, 0)});

    // Freed again, the row keeps the side chosen afresh.
    Module()->CurveParams.ForcedZoopDirection = EHologramZoopDirections::None;
    TickOnce();
    ExpectLocations(PreviewLocations(), {FVector(0, 800, 0), FVector(0, 1600, 0)});
    AimAt(FVector(10, -1600, 0));
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 0);
}

// The direction is the one of the nearest crossing of the aim with the hologram's three planes, an offset as far
// up as ahead counting as ahead.
TEST_F(Arcwright_ZoopHandler, TheDirectionComesFromTheNearestPlaneTheAimCrosses)
{
    struct FCase
    {
        const char* Name;
        FVector Start;
        FVector End;
        TArray<FVector> Expected;
    };
    const FCase Cases[] = {
        // The forward plane at (0, 2000, 500), on the right; then the up plane at (3000, 1000, 0), ahead; then the
        // right plane at (6000, 0, -500), ahead again.
        {"right, first of three", FVector(-3000, 3000, 1000), FVector(6000, 0, -500),
         {FVector(0, 800, 0), FVector(0, 1600, 0)}},
        // The right plane at (1000, 0, 1000), as far up as ahead; then the up plane at (1000, -1000, 0), on the left.
        {"ahead as far as up", FVector(1000, 1000, 2000), FVector(1000, -1000, 0), {FVector(800, 0, 0)}},
        // The forward plane at (0, 1000, 1000), as far up as to the right; then the up plane at (-2000, 1000, 0),
        // behind.
        {"right as far as up", FVector(2000, 1000, 2000), FVector(-2000, 1000, 0), {FVector(0, 800, 0)}},
    };
    for (const FCase& Case : Cases)
    {
        StartWithBuilder();
        StartHandler(EArcformModeSubType::Zoop);
        Click();
        AimAlong(Case.Start, Case.End);
        TickOnce();
        SCOPED_TRACE(Case.Name);
        ExpectLocations(PreviewLocations(), Case.Expected);
    }
}

// The aim reaches 100000 units: a plane it meets farther off is not aimed at.
TEST_F(Arcwright_ZoopHandler, AnAimMeetingThePlaneBeyondItsReachChoosesNothing)
{
    struct FCase
    {
        double Reach;
        int32 Pieces;
    };
    const FCase Cases[] = {{90000, 112}, {110000, 0}};
    for (const FCase& Case : Cases)
    {
        StartWithBuilder();
        StartHandler(EArcformModeSubType::Zoop);
        Click();
        const FVector Start(0, 10, 1000);
        AimAlong(Start, FVector(Case.Reach, 10, 0));
        TickOnce();
        EXPECT_EQ(NumPreviewInstances(), Case.Pieces) << Case.Reach;
    }
}

// A fixed hologram that something else moves takes its row along at once.
TEST_F(Arcwright_ZoopHandler, AMovedHologramTakesItsRowAlong)
{
    PlaceRow(3);
    Builder.Hologram->SetActorLocation(FVector(0, 0, 100));
    AimAt(FVector(2400, 10, 100));
    TickOnce();
    ExpectLocations(PreviewLocations(), {FVector(800, 0, 100), FVector(1600, 0, 100), FVector(2400, 0, 100)});
}

// Bending the shown row vertically stands it in the vertical plane along it, where the count follows the ray.
TEST_F(Arcwright_ZoopHandler, ANewBendAxisTakesTheRowIntoItsPlane)
{
    PlaceRow(3);
    Module()->CurveParams.BendAxis = ECurveBendAxis::Vertical;
    AimAt(FVector(800 * 12, 10, 0));
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 3);
    AimAt(FVector(4000, 10, 0));
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 5);
}

// A new angle recomputes the row and the preview shows the new curve in the same tick.
TEST_F(Arcwright_ZoopHandler, ANewAngleBendsTheShownRow)
{
    PlaceRow(3);
    Module()->SetRotationAngle(10.0f);
    TickOnce();
    const UInstancedStaticMeshComponent* const ISM =
        ICurveModeHandler::Execute_GetCachedISM(Module()->CurrentModeHandler);
    ASSERT_GT(ISM->GetInstanceCount(), 0);
    FTransform First;
    ISM->GetInstanceTransform(0, First, true);
    EXPECT_NEAR(First.Rotator().Yaw, 10.0, 1e-3);
}

TEST_F(Arcwright_ZoopHandler, ALockedHologramDoesNotFollowTheAim)
{
    PlaceRow(3);
    Builder.Hologram->SetHologramLocked(true);
    AimAt(FVector(800 * 6, 10, 0));
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 3);
    Builder.Hologram->SetHologramLocked(false);
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 6);
}

// The snap sound at position 1 of the sound table marks each change of the count, and only a change.
TEST_F(Arcwright_ZoopHandler, TheCountSoundPlaysWhenTheCountChanges)
{
    PlaceRow(3);
    FAkPostedEventLog::Reset();
    TickOnce();
    AimAt(FVector(2350, -10, 0));
    TickOnce();
    EXPECT_EQ(NumSoundsPosted(TEXT("Hologram Snap Zoop")), 0);
    AimAt(FVector(800 * 5, 10, 0));
    TickOnce();
    TickOnce();
    EXPECT_EQ(NumSoundsPosted(TEXT("Hologram Snap Zoop")), 1);
    EXPECT_EQ(FAkPostedEventLog::GetEvents().Num(), 1);
    EXPECT_EQ(FAkPostedEventLog::GetEvents()[0].Actor.Get(), static_cast<AActor*>(Builder.Character));
}

TEST_F(Arcwright_ZoopHandler, WithoutTheSoundAtPositionOneACountChangeIsSilent)
{
    FArcwrightContent Content;
    Content.MissingSounds = {1};
    StartWithBuilder(Content);
    PlaceRow(3);
    FAkPostedEventLog::Reset();
    Log.Clear();
    AimAt(FVector(800 * 5, 10, 0));
    TickOnce();
    EXPECT_EQ(NumPreviewInstances(), 5);
    EXPECT_TRUE(FAkPostedEventLog::GetEvents().IsEmpty());
    // Nothing is asked to play, so nothing fails to.
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>());
}

// The cost hook counts the hologram and every previewed piece.
TEST_F(Arcwright_ZoopHandler, TheRowIsBuiltWhereThePreviewShowedItAndPaidForWhole)
{
    PlaceRow(3);
    const TArray<FItemAmount> Cost = Builder.BuildState->GetHologramCost();
    ASSERT_EQ(Cost.Num(), 1);
    EXPECT_EQ(Cost[0].Amount, 4 * ItemsPerPiece);

    Click();
    ExpectLocations(BuiltLocations(), RowLocations(3, 0));
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TEXT("Should have constructed actor by now in local scenario.")),
              1);
    // The children were built with the hologram and are gone; the hologram is the player's again.
    EXPECT_TRUE(Builder.Hologram->Children.IsEmpty());
    EXPECT_EQ(NumPreviewInstances(), 0);
}

// A failed attempt leaves no children behind, so the next click builds the row once, not twice.
TEST_F(Arcwright_ZoopHandler, AFailedBuildLeavesTheRowToTryAgain)
{
    PlaceRow(3);
    Buildables->Destroy();
    Click();
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("BuildableSubsystem is null.")), 1);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("Failed to construct Zoop.")), 1);
    EXPECT_TRUE(Builder.Hologram->Children.IsEmpty());
    EXPECT_EQ(NumPreviewInstances(), 3);
    EXPECT_TRUE(IsTickRunning());

    World()->SpawnActor<AKSBuildableSubsystem>();
    Click();
    ExpectLocations(BuiltLocations(), RowLocations(3, 0));
}

// Nothing built is a failure, not a success that throws the row away.
TEST_F(Arcwright_ZoopHandler, ALocalBuildThatBuildsNothingFails)
{
    PlaceRow(2);
    Builder.BuildState->SetHologram(nullptr);
    Click();
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("Failed to construct Zoop.")), 1);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TEXT("Should have constructed actor by now in local scenario.")),
              0);
    EXPECT_TRUE(BuiltLocations().IsEmpty());
    EXPECT_EQ(NumPreviewInstances(), 2);
}

TEST_F(Arcwright_ZoopHandler, ADedicatedServerDoesNotBuild)
{
    FArcwrightContent Content;
    Content.NetMode = NM_DedicatedServer;
    StartWithBuilder(Content);
    UZoopModeHandler* const Handler = Cast<UZoopModeHandler>(StartHandler(EArcformModeSubType::Zoop));
    ASSERT_NE(Handler, nullptr);
    EXPECT_FALSE(Handler->Construct());
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("This should not be called on a dedicated server.")), 1);
    EXPECT_TRUE(BuiltLocations().IsEmpty());
}

// A hologram snapped beside a foundation takes the next piece's place; one snapped on top of it would start a
// row upwards, which a foundation does not allow.
TEST_F(Arcwright_ZoopHandler, ASnappedHologramContinuesTheRowOfTheBuildingItSnappedTo)
{
    struct FCase
    {
        FVector HologramAt;
        FVector Expected;
    };
    const FCase Cases[] = {
        {FVector(900, 50, 0), FVector(1200, 0, 0)},
        {FVector(2000, -700, 0), FVector(2000, -800, 0)},
        {FVector(2000, 0, 500), FVector(2000, 0, 500)},
    };
    UObject* const Handler = StartHandler(EArcformModeSubType::Zoop);
    AKSBuildable* const Snapped = World()->SpawnActor<AKSBuildable>();
    Snapped->AddComponentByClass(USceneComponent::StaticClass(), false, FTransform(FVector(2000, 0, 0)), false);
    FHitResult Hit;
    Hit.SetActor(Snapped);
    for (const FCase& Case : Cases)
    {
        Builder.Hologram->SetActorLocation(Case.HologramAt);
        ICurveModeHandler::Execute_OverrideSnappedLocation(Handler, Builder.Hologram, Hit);
        EXPECT_EQ(Builder.Hologram->GetActorLocation(), Case.Expected) << Case.HologramAt.ToString().ToUtf8();
    }
}

class Arcwright_ZoopHandlerOnAClient : public FArcwrightClientServerTest
{
};

// A client builds nothing itself: the row travels to the server in one construction message.
TEST_F(Arcwright_ZoopHandlerOnAClient, TheRowIsSentToTheServer)
{
    World()->SpawnActor<AKSCentralStorageSubsystem>();
    World()->SpawnActor<AKSBuildableSubsystem>();
    CastChecked<AKSBuildableHologram>(Client.Hologram)->AddBuildingMesh(MakeMesh(), FTransform::Identity);
    Client.Character->GetInventory()->AddItems(FItemAmount(ItemClass(), 1000));
    // The server's game started its own module last; in the client's process the client's is the only one.
    UArcwrightGameInstanceModule::Instance = Module();
    Module()->SetInstanceBuildGun(Client.BuildGun);
    Module()->CurveParams.RotationAngle = 0.0f;
    Module()->CurrentSubType = EArcformModeSubType::Zoop;
    Module()->RefreshHandlers(false);

    Client.BuildGun->OnPrimaryFirePressed();
    FHitResult Aim;
    Aim.TraceStart = FVector(1600, 10, 1000);
    Aim.TraceEnd = FVector(1600, 10, -1000);
    Client.BuildGun->SetHitResult(Aim);
    Tick(1, 0.01f);
    ASSERT_EQ(Module()->GetNumCurrentZoops(), 3);
    Client.BuildGun->OnPrimaryFirePressed();
    Tick(2);

    ASSERT_EQ(ServerSide.BuildState->GetReceivedConstructMessages().Num(), 1);
    EXPECT_EQ(ServerSide.BuildState->GetReceivedConstructMessages()[0].ConstructionID.ID, 1);
    EXPECT_TRUE(Client.BuildState->GetConstructedBuildings().IsEmpty());
    EXPECT_TRUE(Client.Hologram->Children.IsEmpty());
    EXPECT_EQ(Module()->GetNumCurrentZoops(), 1);
}
