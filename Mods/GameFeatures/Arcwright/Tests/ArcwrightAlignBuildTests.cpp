/*
 * Plays the Align mode's two-click placement on a foundation hologram and checks what gets built,
 * what is cleared away and what survives a refused build. The first click leaves an anchor behind,
 * the aim then moves the target, the mode tick works out the bridge between them, and the second
 * click builds the group. Results are read from the build state's list of buildings, the module's
 * log messages and the handler's own state. Objects that should be destroyed are fetched before
 * the click that ends the placement, because the handler lets go of them there.
 */
#include "ArcwrightAlignTest.h"
#include "Buildables/KSBuildable.h"
#include "Buildables/KSBuildableSubsystem.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Crafting/KSRecipe.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSFoundationHologram.h"
#include "Arcwright_Helpers.h"
#include "Inventory/KSInventoryComponent.h"
#include "Patching/HookMacros.h"
#include "Player/KSCharacterPlayer.h"

namespace
{
    // Must match the place where StartAlignGame puts the hologram, since distances passed to Ahead
    // are measured from here and the anchor is left wherever the hologram stands.
    const FVector AnchorPlace(1000, 2000, 300);

    // Distances are in piece depths from centre to centre: with a depth of 800, Ahead(3.0) is
    // (3400, 2000, 300).
    FVector Ahead(double NumTiles)
    {
        return AnchorPlace + FVector(NumTiles * FArcwrightAlignTest::PieceDepth, 0.0, 0.0);
    }
}

class Arcwright_AlignBuild : public FArcwrightAlignTest
{
protected:
    // The order matters: Anchor makes a new handler and clicks once, the aim is then moved, and
    // the ticks let the handler work out the bridge to the new target before a test clicks again
    // or reads positions.
    void AnchorAndAim(const FVector& Target)
    {
        Anchor();
        AimAt(Target);
        Tick(2);
    }

    // Keeps the order in which the build state lists the buildings, because the caller compares by
    // index.
    TArray<FVector> BuildingLocations() const
    {
        TArray<FVector> Locations;
        for (const AKSBuildable* const Building : Builder.BuildState->GetConstructedBuildings())
        {
            Locations.Add(Building->GetActorLocation());
        }
        return Locations;
    }

    // The group is built with the mode tick held: the game's check of the target sees it paused.
    bool ClickSeeingTheTickPaused()
    {
        // Starts false, so a click that never gets as far as the game's check also makes the test
        // fail.
        bool bPausedWhileChecked = false;
        // The hook writes through a reference to the local flag. If the check runs more than once
        // during the click, the last call decides the result.
        const uint64 Probe = HOOK_BEFORE_VIRTUAL(
            AKSHologram::CanConstruct, GetMutableDefault<AKSHologram>(),
            [this, &bPausedWhileChecked](auto&, const AKSHologram*) { bPausedWhileChecked = IsModeTickPaused(); });
        Click();
        // Has to happen before the function returns, or a later CanConstruct would write to a flag
        // that no longer exists.
        UNHOOK(AKSHologram::CanConstruct, Probe);
        return bPausedWhileChecked;
    }
};

// Checks the whole round: the order and places of the built pieces, the clearing up afterwards,
// and a second bridge made in the same game.
TEST_F(Arcwright_AlignBuild, TheSecondClickBuildsTheTargetTheBridgeAndTheAnchorsPiece)
{
    AnchorAndAim(Ahead(3.0));
    // The anchor and the indicators are fetched now so that IsValid can later be asked about these
    // very objects, which the handler will no longer hand out.
    AKSHologram* const AnchorHologram = FAlignModeHandlerTestAccess::Anchor(*Handler());
    const TArray<UStaticMeshComponent*> Indicators = FAlignModeHandlerTestAccess::DirectionIndicators(*Handler());
    UStaticMeshComponent* const MainIndicator = FAlignModeHandlerTestAccess::MainIndicator(*Handler());
    ASSERT_EQ(Indicators.Num(), 4);
    ASSERT_NE(MainIndicator, nullptr);

    EXPECT_TRUE(ClickSeeingTheTickPaused());
    // Three tiles leave room for two bridge pieces, at one and two tiles. The list is in building
    // order: the live hologram's target first, then the bridge outwards from the anchor, and the
    // anchor's own piece last.
    const TArray<FVector> Expected = {Ahead(3.0), Ahead(1.0), Ahead(2.0), AnchorPlace};
    const TArray<FVector> Built = BuildingLocations();
    // Stops the test on a wrong count, as the loop below indexes both arrays by the same number.
    ASSERT_EQ(Built.Num(), Expected.Num());
    for (int32 Index = 0; Index < Built.Num(); ++Index)
    {
        EXPECT_TRUE(Built[Index].Equals(Expected[Index], 1e-3)) << Index;
    }
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Warning).IsEmpty());

    // Back to waiting for a first click, with nothing of the placement left behind.
    EXPECT_FALSE(FAlignModeHandlerTestAccess::IsAnchored(*Handler()));
    EXPECT_FALSE(Module()->ModeTickTimerHandle.IsValid());
    EXPECT_FALSE(IsValid(AnchorHologram));
    for (UStaticMeshComponent* const Indicator : Indicators)
    {
        EXPECT_FALSE(IsValid(Indicator));
    }
    EXPECT_FALSE(IsValid(MainIndicator));
    EXPECT_EQ(ICurveModeHandler::Execute_GetCachedISM(Handler()), nullptr);
    EXPECT_EQ(Arcwright_Helpers::GetISMFromHolo(Builder.Hologram)->GetInstanceCount(), 0);
    EXPECT_TRUE(Builder.Hologram->Children.IsEmpty());
    EXPECT_EQ(Module()->GetCurrentAlignDirection(), EHologramZoopDirections::None);

    // The next bridge builds just its own pieces.
    Builder.Hologram->SetActorLocation(AnchorPlace);
    // The aim goes back together with the hologram, so the second bridge is measured from
    // AnchorPlace again and not from the first target.
    AimAt(AnchorPlace);
    Tick(1);
    AnchorAndAim(Ahead(5.0));
    Click();
    // Five tiles hold four bridge pieces, and the target and anchor make six. They come on top of
    // the four already built; leftovers of the first placement would raise the total.
    EXPECT_EQ(NumBuildings(), 4 + 6);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

// Two anchor lengths and a little: no piece between, the target and the anchor's piece only.
TEST_F(Arcwright_AlignBuild, ATargetJustBeyondTheAnchorBuildsTwoPieces)
{
    // 1.3 tiles is 1040 units between centres, 240 more than one piece is deep, and no bridge
    // piece is put in for that rest.
    AnchorAndAim(Ahead(1.3));
    Click();
    EXPECT_EQ(NumBuildings(), 2);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

// A refused or failed build leaves the placement as it was, with its anchor, to try again.
TEST_F(Arcwright_AlignBuild, AFailedBuildResumesTheModeTickAndKeepsTheAnchor)
{
    // One way for the second click to fail, with the exact messages it should log, compared as
    // whole lists in order.
    struct FFailureCase
    {
        const char* Name;
        double NumTiles;
        bool bUnaffordable;
        bool bNoBuildableSubsystem;
        TArray<FString> Warnings;
        TArray<FString> Errors;
    };
    // The cases fail at different stages. At 1.1 tiles, 880 units, Finalise finds no valid bridge;
    // without the items it refuses the target hologram; without the subsystem Finalise passes and
    // Construct fails.
    const FFailureCase Cases[] = {
        {"too close", 1.1, false, false,
         {TEXT("Finalise: spline solution invalid — refusing to construct.")}, {TEXT("AlignMode: Finalise() failed.")}},
        // The placement feedback has already shown the target invalid.
        {"unaffordable", 3.0, true, false, {TEXT("Finalise: target hologram cannot be constructed.")},
         {TEXT("AlignMode: Finalise() failed.")}},
        {"no buildable subsystem", 3.0, false, true, {},
         {TEXT("Construct: BuildableSubsystem is null."), TEXT("AlignMode: Construct() failed.")}},
    };
    for (const FFailureCase& Case : Cases)
    {
        // A new game for each case resets the buildings, the items and the subsystem that the
        // previous case changed.
        StartAlignGame();
        if (Case.bUnaffordable)
        {
            // Takes away the 100 pieces' worth that StartAlignGame gave and leaves enough for
            // three. The group needs four, so it falls one piece short.
            Builder.Character->GetInventory()->RemoveItems(FItemAmount(ItemClass(), 100 * ItemsPerPiece));
            GiveItems(3);
        }
        if (Case.bNoBuildableSubsystem)
        {
            // Gone before the anchor is set, yet the placement still works up to the click, since
            // the expected errors come from Construct alone.
            BuildableSubsystem->Destroy();
        }
        AnchorAndAim(Ahead(Case.NumTiles));
        AKSHologram* const AnchorHologram = FAlignModeHandlerTestAccess::Anchor(*Handler());
        // Drops what anchoring and aiming logged, so the lists below hold the messages of the
        // second click.
        Log.Clear();

        Click();
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Warning), Case.Warnings) << Case.Name;
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), Case.Errors) << Case.Name;
        EXPECT_EQ(NumBuildings(), 0) << Case.Name;
        // The build pauses the mode tick, so a failure has to resume it; a timer left paused would
        // not count as running here.
        EXPECT_TRUE(IsModeTickRunning()) << Case.Name;
        EXPECT_FALSE(IsModeTickPaused()) << Case.Name;
        EXPECT_TRUE(FAlignModeHandlerTestAccess::IsAnchored(*Handler())) << Case.Name;
        // The same hologram as before the click, not a new one in its place.
        EXPECT_EQ(FAlignModeHandlerTestAccess::Anchor(*Handler()), AnchorHologram) << Case.Name;
        EXPECT_TRUE(IsValid(AnchorHologram)) << Case.Name;
        EXPECT_TRUE(Builder.Hologram->Children.IsEmpty()) << Case.Name;

        // Put right, the next click builds the group once.
        GiveItems(100);
        if (Case.bNoBuildableSubsystem)
        {
            World()->SpawnActor<AKSBuildableSubsystem>();
        }
        // Aims at three tiles in all cases, because the one that was too close also needs a target
        // further away.
        AimAt(Ahead(3.0));
        Tick(2);
        Click();
        // Exactly four: hologram children left over from the failed try would add to the count.
        EXPECT_EQ(NumBuildings(), 4) << Case.Name;
    }
}

TEST_F(Arcwright_AlignBuild, ADedicatedServerDoesNotBuildThroughTheHandler)
{
    FArcwrightContent Content;
    Content.NetMode = NM_DedicatedServer;
    // Replaces the game that SetUp started, since the net mode is fixed by the content the game is
    // started with.
    StartAlignGame(Content);
    AnchorAndAim(Ahead(3.0));
    Click();
    // The list is compared whole, so Finalise must have passed without an error before Construct
    // refused.
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>({TEXT("Construct: should not be called on dedicated server."),
                               TEXT("AlignMode: Construct() failed.")}));
    EXPECT_EQ(NumBuildings(), 0);
    EXPECT_TRUE(Builder.Hologram->Children.IsEmpty());
}

TEST_F(Arcwright_AlignBuild, CancellingClearsThePlacementAndStopsTheModeTick)
{
    AnchorAndAim(Ahead(3.0));
    AKSHologram* const AnchorHologram = FAlignModeHandlerTestAccess::Anchor(*Handler());
    UStaticMeshComponent* const MainIndicator = FAlignModeHandlerTestAccess::MainIndicator(*Handler());
    UInstancedStaticMeshComponent* const Preview = FAlignModeHandlerTestAccess::Preview(*Handler());
    // The preview shows the bridge pieces between anchor and target, two for three tiles; the
    // target and the anchor are holograms of their own.
    ASSERT_EQ(Preview->GetInstanceCount(), 2);

    RightClick();
    EXPECT_EQ(Handler(), Module()->CurrentModeHandler);
    EXPECT_FALSE(Module()->ModeTickTimerHandle.IsValid());
    EXPECT_FALSE(FAlignModeHandlerTestAccess::IsAnchored(*Handler()));
    EXPECT_FALSE(IsValid(AnchorHologram));
    EXPECT_FALSE(IsValid(MainIndicator));
    EXPECT_TRUE(FAlignModeHandlerTestAccess::DirectionIndicators(*Handler()).IsEmpty());
    EXPECT_TRUE(FAlignModeHandlerTestAccess::ValidDirections(*Handler()).IsEmpty());
    EXPECT_EQ(Preview->GetInstanceCount(), 0);
    EXPECT_EQ(NumBuildings(), 0);

    // The handler is ready for the next placement.
    Click();
    // No new handler is made in between, so this click shows that the cancelled one can anchor
    // again.
    EXPECT_NE(FAlignModeHandlerTestAccess::Anchor(*Handler()), nullptr);
    EXPECT_TRUE(IsModeTickRunning());
    EXPECT_NE(FAlignModeHandlerTestAccess::MainIndicator(*Handler()), nullptr);
}

// A piece with no length along the bridge cannot span anything; the bridge is refused rather than divided by it.
TEST_F(Arcwright_AlignBuild, APieceWithoutLengthGetsNoBridge)
{
    // Set before anchoring, so the bridge is worked out with a depth of zero from the start.
    CastChecked<AKSFoundationHologram>(Builder.Hologram)->Depth = 0.0f;
    AnchorAndAim(Ahead(3.0));
    EXPECT_FALSE(FAlignModeHandlerTestAccess::IsBridgeValid(*Handler()));
    EXPECT_TRUE(FAlignModeHandlerTestAccess::Positions(*Handler()).IsEmpty());
    Click();
    EXPECT_EQ(NumBuildings(), 0);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning,
                                  TEXT("Finalise: spline solution invalid — refusing to construct.")),
              1);
}

// On a client the group goes to the server in the game's construction message; nothing is built here.
TEST_F(Arcwright_AlignBuild, AClientSendsTheGroupToTheServer)
{
    FArcwrightContent Content;
    // The client's world comes first; the server's world is made beside it further down and joined
    // to it by a loopback connection.
    Content.NetMode = NM_Client;
    StartAlignGame(Content);
    AnchorAndAim(Ahead(3.0));
    // The server's game starts a module of its own, which the hooks then reach: the clicks go to the handler
    // as the client's hooks would pass them.
    UWorld* const Server = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_DedicatedServer);
    Server->BeginPlay();
    UNetConnection* ToServer = nullptr;
    UNetConnection* ToClient = nullptr;
    ASSERT_TRUE(UNetDriver::ConnectLoopback(World(), Server, ToServer, ToClient));
    const FArcwrightBuilder ServerSide = SpawnBuilder(Server);
    // Pairing makes the two characters, and then the two build states, stand for each other across
    // the connection, so what the client's build state sends arrives at the server's.
    ASSERT_TRUE(UNetDriver::PairReplicatedObjects(Builder.Character, ServerSide.Character));
    ASSERT_TRUE(UNetDriver::PairReplicatedObjects(Builder.BuildState, ServerSide.BuildState));
    // Starting the second world and its builder can log too; the error check is about the click.
    Log.Clear();

    ICurveModeHandler::Execute_OnPrimaryFire(Handler());
    // The ticks come before the checks so that the message has been passed on when the server's
    // build state is asked for it.
    Tick(2);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
    EXPECT_EQ(NumBuildings(), 0);
    ASSERT_EQ(ServerSide.BuildState->GetReceivedConstructMessages().Num(), 1);
    const FConstructHologramMessage& Message = ServerSide.BuildState->GetReceivedConstructMessages()[0];
    EXPECT_EQ(Message.Recipe.Get(), FoundationRecipe());
    EXPECT_GT(Message.NumBits, 0);
    // The client ends its placement once the group is sent, and its hologram keeps no children,
    // just as after a local build.
    EXPECT_FALSE(FAlignModeHandlerTestAccess::IsAnchored(*Handler()));
    EXPECT_TRUE(Builder.Hologram->Children.IsEmpty());
}
