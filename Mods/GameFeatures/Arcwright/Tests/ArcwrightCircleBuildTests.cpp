#include "ArcwrightCircleModeTest.h"

#include "AkAudioEvent.h"
#include "AkPostedEventLog.h"
#include "Buildables/KSBuildable.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Crafting/KSRecipe.h"
#include "CurveModeHandler.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Player/KSCharacterPlayer.h"
#include "TimerManager.h"

namespace
{
    // Set before the ring is made, in place of the 32 sides it starts with otherwise.
    constexpr int32 NumSides = 8;
    // The hologram and its ring.
    constexpr int32 GroupCost = (NumSides + 1) * FArcwrightGroupTest::ItemsPerPiece;
}

class Arcwright_CircleBuild : public FArcwrightCircleModeTest
{
protected:
    // Place and side count are set before StartCircle, so the first ring is laid out with them.
    // The hologram is moved and turned away from the origin so that a piece built in the wrong
    // frame would show.
    void StartBuilding(ENetMode NetMode = NM_Standalone, bool bBuildableSubsystem = true)
    {
        StartCircleGame(NetMode, bBuildableSubsystem);
        Builder.Hologram->SetActorLocationAndRotation(FVector(1000, -500, 200), FRotator(0, 30, 0));
        Module()->CurveParams.NumCircleSides = NumSides;
        // Whether the tick was paused whenever the game was asked if the hologram may be built.
        HOOK_BEFORE_VIRTUAL(AKSHologram::CanConstruct, GetMutableDefault<AKSHologram>(),
                            [this](auto&, auto*) { PausedWhileBuilding.Add(IsTickPaused()); });
        // Cleared because the fixture outlives a case: loops call this again and expect the record
        // of one build only.
        PausedWhileBuilding.Reset();
        ASSERT_NE(StartCircle(), nullptr);
    }

    // With a mouse, as the player clicks.
    void Click()
    {
        Builder.BuildGun->OnPrimaryFirePressed();
        Builder.BuildGun->OnPrimaryFireReleased();
    }

    // Lists the warnings before the errors, not in the order they were logged, so expected lists
    // have to be written that way. The one message removed is no failure of the build.
    TArray<FString> Failures() const
    {
        TArray<FString> Messages = ModuleMessages(ELogVerbosity::Warning);
        Messages.Append(ModuleMessages(ELogVerbosity::Error));
        Messages.Remove(TEXT("Should have constructed actor by now in local scenario."));
        return Messages;
    }

    TArray<bool> PausedWhileBuilding;
};

TEST_F(Arcwright_CircleBuild, AClickBuildsTheRingWhereItIsShownAndShowsTheNextRing)
{
    StartBuilding();
    // Enough for exactly two groups of nine pieces, one for each click in this test.
    GiveItems(2 * GroupCost);
    // Time for the sound table to load.
    Tick(5);
    const FTransform Hologram = Builder.Hologram->GetActorTransform();
    const TArray<FTransform> Shown = RingTransforms();
    FAkPostedEventLog::Reset();
    Log.Clear();

    Click();

    EXPECT_EQ(Failures(), TArray<FString>());
    // One entry, and it is true: the game was asked once, with the tick paused.
    EXPECT_EQ(PausedWhileBuilding, TArray<bool>{true});
    EXPECT_TRUE(IsTickRunning());
    const TArray<TObjectPtr<AKSBuildable>>& Buildings = Builder.BuildState->GetConstructedBuildings();
    ASSERT_EQ(Buildings.Num(), NumSides + 1);
    EXPECT_TRUE(Buildings[0]->GetActorTransform().Equals(Hologram, 1e-6));
    for (int32 Index = 0; Index < NumSides; ++Index)
    {
        // The piece is given in the hologram's frame, and multiplying by the hologram's transform
        // on the right takes it into the world. With 8 sides of 800 the distance is about 565.7,
        // so piece 0 stands at (400, 400, 0) from the hologram, turned by 45 degrees.
        const FTransform Piece = ExpectedPiece(Index, NumSides, 800.0) * Hologram;
        // Shifted by one, since the first building is the hologram itself.
        ExpectTransform(Buildings[Index + 1]->GetActorTransform(), Piece, FString::Printf(TEXT("piece %d"), Index));
    }
    // The children are gone; the hologram stays with a fresh ring for the next group.
    EXPECT_TRUE(Builder.Hologram->Children.IsEmpty());
    EXPECT_FALSE(Builder.Hologram->IsActorBeingDestroyed());
    const TArray<FTransform> Next = RingTransforms();
    ASSERT_EQ(Next.Num(), NumSides);
    for (int32 Index = 0; Index < NumSides; ++Index)
    {
        // The hologram has not moved, so the next ring has to lie exactly where the last one was.
        EXPECT_TRUE(Next[Index].Equals(Shown[Index], 1e-9)) << Index;
    }
    ASSERT_EQ(FAkPostedEventLog::GetEvents().Num(), 1);
    EXPECT_EQ(FAkPostedEventLog::GetEvents()[0].Event.Get(), Module()->AudioEventEntries[3].AudioEvent);

    Click();
    // The second group joins the first in the list, 18 buildings in all. Children left over from
    // the first click would raise the number.
    EXPECT_EQ(Builder.BuildState->GetConstructedBuildings().Num(), 2 * (NumSides + 1));
}

struct FFailedBuildCase
{
    const char* Label;
    int32 Items;
    bool bTickBeforeClick;
    bool bBuildableSubsystem;
    bool bBuildStateKeepsHologram;
    TArray<FString> Failures;
    // Without it no piece can be spawned.
    bool bHologramKeepsRecipe = true;
};

TEST_F(Arcwright_CircleBuild, AFailedClickBuildsNothingLeavesNoChildrenAndResumesTheTick)
{
    const FFailedBuildCase Cases[] = {
        {"one item short, shown invalid",
         GroupCost - 1,
         true,
         true,
         true,
         {TEXT("Hologram cannot be constructed."), TEXT("Failed to finalise Circle mode.")}},
        {"one item short at the click",
         GroupCost - 1,
         false,
         true,
         true,
         {TEXT("Cannot afford to build Zoop."), TEXT("Failed to finalise Circle mode.")}},
        {"no register of buildings",
         GroupCost,
         true,
         false,
         true,
         {TEXT("BuildableSubsystem is null."), TEXT("Failed to construct Circle.")}},
        // The build state then costs nothing and builds nothing.
        {"the build state lost the hologram",
         GroupCost,
         true,
         true,
         false,
         {TEXT("Cost is empty."), TEXT("Failed to construct Circle.")}},
        // The first piece fails, so none is spawned.
        {"no piece can be spawned",
         GroupCost,
         true,
         true,
         true,
         {TEXT("Cost is empty."), TEXT("Invalid recipe or owner"), TEXT("Failed to spawn child hologram at transform:"),
          TEXT("Failed to finalise Circle mode.")},
         false},
    };
    for (const FFailedBuildCase& Case : Cases)
    {
        StartBuilding(NM_Standalone, Case.bBuildableSubsystem);
        GiveItems(Case.Items);
        if (Case.bTickBeforeClick)
        {
            Tick();
        }
        if (!Case.bBuildStateKeepsHologram)
        {
            Builder.BuildState->SetHologram(nullptr);
        }
        if (!Case.bHologramKeepsRecipe)
        {
            Builder.Hologram->SetRecipe(nullptr);
        }
        const TArray<FTransform> Shown = RingTransforms();
        Log.Clear();

        ICurveModeHandler::Execute_OnPrimaryFire(Module()->CurrentModeHandler);

        // Where the piece would have stood is no part of the case.
        TArray<FString> Logged = Failures();
        for (FString& Message : Logged)
        {
            Message = Message.StartsWith(TEXT("Failed to spawn child hologram at transform:"))
                          ? TEXT("Failed to spawn child hologram at transform:")
                          : Message;
        }
        EXPECT_EQ(Logged, Case.Failures) << Case.Label;
        EXPECT_EQ(PausedWhileBuilding, TArray<bool>{true}) << Case.Label;
        EXPECT_TRUE(IsTickRunning()) << Case.Label;
        EXPECT_TRUE(Builder.BuildState->GetConstructedBuildings().IsEmpty()) << Case.Label;
        EXPECT_TRUE(Builder.Hologram->Children.IsEmpty()) << Case.Label;
        EXPECT_EQ(RingTransforms().Num(), Shown.Num()) << Case.Label;
    }
}

// Children left behind by the failed attempt would be built along with the new ones, giving 17
// buildings instead of 9. The items suffice for one group only, so the test also needs the failed
// attempt to have taken none.
TEST_F(Arcwright_CircleBuild, AfterAFailedClickTheNextClickBuildsEachPieceOnce)
{
    StartBuilding();
    GiveItems(GroupCost);
    Tick();
    // The first attempt spawns the children and then cannot build them.
    Builder.BuildState->SetHologram(nullptr);
    ICurveModeHandler::Execute_OnPrimaryFire(Module()->CurrentModeHandler);
    Builder.BuildState->SetHologram(Builder.Hologram);

    ICurveModeHandler::Execute_OnPrimaryFire(Module()->CurrentModeHandler);

    EXPECT_EQ(Builder.BuildState->GetConstructedBuildings().Num(), NumSides + 1);
}

struct FNetModeCase
{
    ENetMode NetMode;
    int32 NumBuilt;
    TArray<FString> Failures;
};

// A standalone game and a listen server build the group themselves. A dedicated server has no
// player of its own who could click, so the handler refuses there, but it cleans up in the same
// way.
TEST_F(Arcwright_CircleBuild, TheGroupIsBuiltHereOnlyWhereThisGameIsItsOwnServer)
{
    const FNetModeCase Cases[] = {
        {NM_Standalone, NumSides + 1, {}},
        {NM_ListenServer, NumSides + 1, {}},
        {NM_DedicatedServer,
         0,
         {TEXT("This should not be called on a dedicated server."), TEXT("Failed to construct Circle.")}},
    };
    for (const FNetModeCase& Case : Cases)
    {
        StartBuilding(Case.NetMode);
        GiveItems(GroupCost);
        Tick();
        Log.Clear();

        ICurveModeHandler::Execute_OnPrimaryFire(Module()->CurrentModeHandler);

        EXPECT_EQ(Failures(), Case.Failures) << int32(Case.NetMode);
        EXPECT_EQ(Builder.BuildState->GetConstructedBuildings().Num(), Case.NumBuilt) << int32(Case.NetMode);
        EXPECT_TRUE(Builder.Hologram->Children.IsEmpty()) << int32(Case.NetMode);
        EXPECT_EQ(RingTransforms().Num(), NumSides) << int32(Case.NetMode);
    }
}

class Arcwright_CircleBuildClient : public FArcwrightClientServerTest
{
};

TEST_F(Arcwright_CircleBuildClient, AClickOnAClientSendsTheGroupToTheServer)
{
    // The server's game instance here started a module of its own; a client's process has only the client's.
    UArcwrightGameInstanceModule::Instance = Module();
    // The ring is set up in the client's world, with the client's own hologram and gun.
    FArcwrightCircleModeTest::Equip(Client);
    Module()->CurveParams.NumCircleSides = NumSides;
    // The server's module hooks the cost too, so in this process the client's group would cost twice over.
    Client.Character->GetInventory()->SetNoBuildCost(true);
    UObject* const Handler = FArcwrightCircleModeTest::StartCircle(Module(), Client.BuildGun);
    ASSERT_NE(Handler, nullptr);
    Tick();

    ICurveModeHandler::Execute_OnPrimaryFire(Handler);
    // Gives the message time to get from the client to the server.
    Tick(2);

    // One message stands for the whole group. The client builds nothing itself, drops its children
    // and keeps its preview.
    ASSERT_EQ(ServerSide.BuildState->GetReceivedConstructMessages().Num(), 1);
    const FConstructHologramMessage& Message = ServerSide.BuildState->GetReceivedConstructMessages()[0];
    EXPECT_EQ(Message.Recipe.Get(), FoundationRecipe());
    EXPECT_GT(Message.NumBits, 0);
    EXPECT_TRUE(Client.BuildState->GetConstructedBuildings().IsEmpty());
    EXPECT_TRUE(Client.Hologram->Children.IsEmpty());
    EXPECT_EQ(ICurveModeHandler::Execute_GetCachedISM(Handler)->GetInstanceCount(), NumSides);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}
