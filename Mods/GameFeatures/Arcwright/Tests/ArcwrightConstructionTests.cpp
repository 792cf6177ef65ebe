/*
 * Follows a hologram group through the Arcwright_Helpers functions: children are spawned for the
 * preview pieces, then built locally, sent to the server as one message, or cleaned up; the
 * disqualifier list is covered at the end. The local tests call StartGame and work in one world.
 * The networked ones use a client and a server side, and a sent message arrives only once Tick has
 * run. Failure cases compare the logged errors as an exact list, so an extra or missing line fails
 * too, and loops over such cases clear the log between them.
 */
#include "ArcwrightGroupTest.h"
#include "Arcwright_Helpers.h"
#include "Buildables/KSBuildable.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Construction/KSConstructDisqualifier.h"
#include "Crafting/KSRecipe.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSFoundationHologram.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerController.h"
#include "UObject/CoreNet.h"
#include "UObject/Package.h"
#include "UObject/ScriptClass.h"
#include "ArcwrightTestHologram.h"
#include "ConstructMessageArchive.h"

namespace
{
    // Accepts exactly 32 hexadecimal digits in either letter case, the form of a GUID printed as
    // plain digits. An ordinary numbered name fails, because the text of an FName includes its
    // suffix: 32 digits followed by "_1" would be 34 characters long.
    bool IsHexName(const FName& Name)
    {
        const FString Text = Name.ToString();
        if (Text.Len() != 32)
        {
            return false;
        }
        for (int32 Index = 0; Index < Text.Len(); ++Index)
        {
            const TCHAR Char = Text[Index];
            const bool bHex = (Char >= TEXT('0') && Char <= TEXT('9')) || (Char >= TEXT('A') && Char <= TEXT('F')) ||
                              (Char >= TEXT('a') && Char <= TEXT('f'));
            if (!bHex)
            {
                return false;
            }
        }
        return true;
    }

    // Three pieces of a row beyond the hologram, each turned further.
    TArray<FTransform> Row()
    {
        // FRotator takes pitch, yaw, roll, so the pieces are turned 10, 20 and 30 degrees about
        // the vertical. Places and yaws all differ, which makes a swapped or repeated piece
        // visible.
        return {FTransform(FRotator(0, 10, 0), FVector(800, 0, 0)),
                FTransform(FRotator(0, 20, 0), FVector(1590, 140, 0)),
                FTransform(FRotator(0, 30, 0), FVector(2350, 410, 0))};
    }
}

class Arcwright_Helpers_Construction : public FArcwrightGroupTest
{
};

// As a handler finalises: one child per preview instance, at the instance's place and of the hologram's recipe.
TEST_F(Arcwright_Helpers_Construction, OneChildHologramIsSpawnedPerPreviewPiece)
{
    StartGame();
    const FArcwrightBuilder Builder = SpawnBuilder();
    AKSFoundationHologram* const Hologram = CastChecked<AKSFoundationHologram>(Builder.Hologram);
    UInstancedStaticMeshComponent* const ISM = Hologram->AddBuildingMesh(MakeMesh(), FTransform::Identity);
    for (const FTransform& Piece : Row())
    {
        Arcwright_Helpers::AddZoopInstanceToAllISMs(Hologram, Piece);
    }
    TArray<FTransform> Pieces;
    // The places are read back from the mesh component instead of being taken from Row, so the
    // children below are spawned from what the preview really holds. The count of 3 also shows
    // that adding the mesh brought no instance of its own.
    ASSERT_TRUE(Arcwright_Helpers::GetAllInstanceTransforms(ISM, Pieces));
    ASSERT_EQ(Pieces.Num(), 3);

    for (int32 Index = 0; Index < Pieces.Num(); ++Index)
    {
        AKSHologram* const Child = Arcwright_Helpers::SpawnChildHologram(Hologram, Pieces[Index]);
        ASSERT_NE(Child, nullptr);
        EXPECT_TRUE(Child->GetActorLocation().Equals(Row()[Index].GetLocation(), 1e-6)) << Index;
        // Only the location: the caller turns the child.
        EXPECT_TRUE(Child->GetActorRotation().IsNearlyZero(1e-9)) << Index;
        EXPECT_EQ(Child->GetRecipe().Get(), FoundationRecipe());
        // The child shares the hologram's owner and is not owned by the hologram itself; the tie
        // to the parent is kept in Children and ChildHologramMap.
        EXPECT_EQ(Child->GetOwner(), Hologram->GetOwner());
        EXPECT_EQ(Child->GetConstructionInstigator(), Builder.Character);
        EXPECT_TRUE(IsHexName(Child->GetFName())) << Child->GetName().ToUtf8();
        EXPECT_EQ(Hologram->ChildHologramMap.FindRef(Child->GetFName()), Child);
    }
    ASSERT_EQ(Hologram->Children.Num(), 3);
    // The name is the key in ChildHologramMap, so two children with one name would overwrite each
    // other's entry.
    EXPECT_NE(Hologram->Children[0]->GetFName(), Hologram->Children[1]->GetFName());
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // A stand-alone hologram of the same recipe is nobody's child.
    AKSHologram* const Anchor = Arcwright_Helpers::SpawnHologram(Hologram, Row()[1]);
    ASSERT_NE(Anchor, nullptr);
    EXPECT_TRUE(Anchor->GetActorLocation().Equals(Row()[1].GetLocation(), 1e-6));
    EXPECT_EQ(Anchor->GetConstructionInstigator(), Builder.Character);
    EXPECT_EQ(Anchor->GetRecipe().Get(), FoundationRecipe());
    EXPECT_EQ(Hologram->Children.Num(), 3);
}

// Both spawn functions must return null and log one error when the source hologram lacks something
// they need. Each case breaks a freshly spawned hologram in a single way, so the error can be put
// down to that one change.
TEST_F(Arcwright_Helpers_Construction, NoHologramIsSpawnedWithoutARecipeOwnerOrHologramClass)
{
    StartGame();
    const FArcwrightBuilder Builder = SpawnBuilder();
    // A recipe class made at run time with nothing to build. It passes the check for a missing
    // recipe, so the failure comes later, when no hologram results, and carries a different
    // message.
    UClass* const ItemRecipe = CreateScriptClass(UKSRecipe::StaticClass(), FName(TEXT("Recipe_Plate")),
                                                 CreatePackage(TEXT("/Game/ArcwrightGroupItems")));
    struct FCase
    {
        const TCHAR* Label;
        TFunction<void(AKSHologram&)> Break;
        const TCHAR* Parent;
        const TCHAR* Message;
    };
    const FCase Cases[] = {
        {TEXT("no recipe"), [](AKSHologram& Hologram) { Hologram.SetRecipe(nullptr); },
         TEXT("'ParentHologram' is null"), TEXT("Invalid recipe or owner")},
        {TEXT("no owner"), [](AKSHologram& Hologram) { Hologram.SetOwner(nullptr); }, nullptr,
         TEXT("Invalid recipe or owner")},
        {TEXT("a recipe that builds nothing"), [ItemRecipe](AKSHologram& Hologram) { Hologram.SetRecipe(ItemRecipe); },
         nullptr, TEXT("'NewHologram' is null")},
    };
    for (const FCase& Case : Cases)
    {
        AKSHologram* const Hologram = SpawnBuilder().Hologram;
        Case.Break(*Hologram);
        for (const bool bChild : {true, false})
        {
            // Cleared for each call, not just each case, because the list compared below may hold
            // one message only.
            Log.Clear();
            AKSHologram* const Spawned = bChild ? Arcwright_Helpers::SpawnChildHologram(Hologram, FTransform::Identity)
                                                : Arcwright_Helpers::SpawnHologram(Hologram, FTransform::Identity);
            EXPECT_EQ(Spawned, nullptr) << FString(Case.Label).ToUtf8();
            EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{Case.Message})
                << FString(Case.Label).ToUtf8();
        }
        // A failed spawn must not leave an empty entry among the children.
        EXPECT_TRUE(Hologram->Children.IsEmpty());
    }
    Log.Clear();
    // With no hologram at all, each function logs one error naming its own parameter, in the order
    // of the calls.
    EXPECT_EQ(Arcwright_Helpers::SpawnChildHologram(nullptr, FTransform::Identity), nullptr);
    EXPECT_EQ(Arcwright_Helpers::SpawnHologram(nullptr, FTransform::Identity), nullptr);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>({TEXT("'ParentHologram' is null"), TEXT("'ReferenceHologram' is null")}));
    (void)Builder;
}

// Runs cleanup once keeping the hologram and once destroying it. The children go in both runs;
// only the hologram's own state follows the flag.
TEST_F(Arcwright_Helpers_Construction, CleanupDestroysTheChildrenAndTheHologramOnlyWhenAsked)
{
    StartGame();
    for (const bool bDestroySelf : {false, true})
    {
        AKSHologram* const Hologram = SpawnBuilder().Hologram;
        // A list kept by the test, since cleanup empties the hologram's own and the children still
        // have to be examined afterwards.
        TArray<AKSHologram*> Children;
        for (const FTransform& Piece : Row())
        {
            Children.Add(Arcwright_Helpers::SpawnChildHologram(Hologram, Piece));
        }
        // A child the game already let go leaves an empty entry, which is dropped.
        Hologram->Children.Insert(nullptr, 1);
        EXPECT_TRUE(Arcwright_Helpers::CleanupHologram(Hologram, bDestroySelf));
        for (AKSHologram* const Child : Children)
        {
            EXPECT_TRUE(Child->IsActorBeingDestroyed());
            EXPECT_FALSE(Child->IsHologramInUse());
            EXPECT_EQ(Child->GetAttachParentActor(), nullptr);
        }
        EXPECT_TRUE(Hologram->Children.IsEmpty());
        EXPECT_TRUE(Hologram->ChildHologramMap.IsEmpty());
        EXPECT_EQ(Hologram->IsActorBeingDestroyed(), bDestroySelf);
        EXPECT_EQ(Hologram->IsHologramInUse(), !bDestroySelf);
    }
    // Having no children counts as success without an error; only a null hologram makes cleanup
    // return false.
    AKSHologram* const Alone = SpawnBuilder().Hologram;
    EXPECT_TRUE(Arcwright_Helpers::CleanupHologram(Alone, false));
    EXPECT_FALSE(Alone->IsActorBeingDestroyed());
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
    EXPECT_FALSE(Arcwright_Helpers::CleanupHologram(nullptr, true));
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("Hologram is null.")});
}

// In a standalone or listen-server game the group is built where it stands, by the game's own build step.
TEST_F(Arcwright_Helpers_Construction, ALocalGameBuildsTheHologramAndEachChild)
{
    StartGame();
    const FArcwrightBuilder Builder = SpawnBuilder();
    // Raised by 100 so that the hologram's place can be told from the default one. The pieces are
    // still expected exactly at Row's places, with a height of 0, which shows that child
    // transforms are in world space and not relative to the parent.
    Builder.Hologram->SetActorLocation(FVector(0, 0, 100));
    for (const FTransform& Piece : Row())
    {
        Arcwright_Helpers::SpawnChildHologram(Builder.Hologram, Piece);
    }
    Arcwright_Helpers::ServerConstruct(Builder.BuildGun);
    const TArray<TObjectPtr<AKSBuildable>>& Built = Builder.BuildState->GetConstructedBuildings();
    // One building for the hologram and one for each of its three children. The hologram comes
    // first, so child Index is found at Index + 1.
    ASSERT_EQ(Built.Num(), 4);
    EXPECT_TRUE(Built[0]->GetActorLocation().Equals(FVector(0, 0, 100), 1e-6))
        << Built[0]->GetActorLocation().ToString().ToUtf8();
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_TRUE(Built[Index + 1]->GetActorLocation().Equals(Row()[Index].GetLocation(), 1e-6)) << Index;
    }
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // A null gun is reported three times, since the lookups that depend on it each log their own
    // failure. Nothing is built: the count stays at 4.
    Arcwright_Helpers::ServerConstruct(nullptr);
    EXPECT_EQ(
        ModuleMessages(ELogVerbosity::Error),
        TArray<FString>({TEXT("BuildGun is null."), TEXT("'BuildGun' is null"), TEXT("BuildGunStateBuild is null.")}));
    EXPECT_EQ(Builder.BuildState->GetConstructedBuildings().Num(), 4);
}

class Arcwright_Helpers_ConstructOnServer : public FArcwrightClientServerTest
{
};

// Sends a group of four holograms from client to server, then replays the stored bits into the
// server's own group. Server-side children must exist before the replay and carry the client's
// names, because a child in the message is matched by name.
TEST_F(Arcwright_Helpers_ConstructOnServer, TheGroupTravelsToTheServerInTheConstructionMessage)
{
    Client.Hologram->SetActorLocationAndRotation(FVector(50, 60, 70), FRotator(0, 30, 0));
    for (const FTransform& Piece : Row())
    {
        AKSHologram* const Child = Arcwright_Helpers::SpawnChildHologram(Client.Hologram, Piece);
        // Spawning sets only the location, so the yaw is added here to give the message rotations
        // to carry.
        Child->SetActorRotation(Piece.Rotator());
        // The server's hologram has children of the same names to take the places.
        AKSHologram::SpawnChildHologramFromRecipe(ServerSide.Hologram, Child->GetFName(), FoundationRecipe(),
                                                  ServerSide.Hologram->GetOwner(), FVector::ZeroVector);
    }
    FNetConstructionID ConstructionID;
    ConstructionID.NetPlayerID = 7;
    ConstructionID.ID = 42;

    ASSERT_TRUE(Arcwright_Helpers::ConstructOnServer(Client.BuildGun, Client.Hologram, ConstructionID));
    // Sending only queues the message; until the next tick the server has received nothing.
    EXPECT_TRUE(ServerSide.BuildState->GetReceivedConstructMessages().IsEmpty());
    Tick(2);
    ASSERT_EQ(ServerSide.BuildState->GetReceivedConstructMessages().Num(), 1);
    const FConstructHologramMessage& Message = ServerSide.BuildState->GetReceivedConstructMessages()[0];
    EXPECT_EQ(Message.ConstructionID, ConstructionID);
    EXPECT_EQ(Message.Recipe.Get(), FoundationRecipe());
    EXPECT_EQ(Message.UpgradedActor, nullptr);
    EXPECT_EQ(Message.BlueprintDesigner, nullptr);
    EXPECT_EQ(Message.ClearanceIndex, -1);
    EXPECT_GT(Message.NumBits, 0);
    // The bits are stored in whole bytes, rounded up: 16 bits take (16 + 7) / 8 = 2 bytes, 17 bits
    // take 3.
    EXPECT_EQ(Message.SerializedData.Num(), (Message.NumBits + 7) / 8);
    // The client only asks for the construction and builds nothing itself.
    EXPECT_TRUE(Client.BuildState->GetConstructedBuildings().IsEmpty());

    // Read back on the server, the message puts the server's group where the client's stands.
    FNetBitReader Reader(ToClient->PackageMap, Message.SerializedData.GetData(), Message.NumBits);
    FConstructMessageArchive Archive(Reader, ServerSide.Hologram);
    // A default id is passed in, yet the id found afterwards is the one that was sent, so when
    // loading it comes from the bits and not from the argument.
    ServerSide.Hologram->SerializeConstructMessage(Archive, FNetConstructionID());
    EXPECT_FALSE(Archive.IsError());
    EXPECT_TRUE(Reader.AtEnd());
    EXPECT_EQ(ServerSide.Hologram->GetLastConstructionID(), ConstructionID);
    EXPECT_TRUE(ServerSide.Hologram->GetActorLocation().Equals(FVector(50, 60, 70), 1e-9));
    EXPECT_NEAR(ServerSide.Hologram->GetActorRotation().Yaw, 30.0, 1e-9);
    // A reference to the client's character has to arrive as the server's own character, never as
    // the client's object.
    EXPECT_EQ(ServerSide.Hologram->GetConstructionInstigator(), ServerSide.Character);
    for (int32 Index = 0; Index < 3; ++Index)
    {
        // Indexes match on both sides because each pass of the loop above spawned the client's
        // child and its server counterpart together.
        const AKSHologram* const Child = ServerSide.Hologram->Children[Index];
        EXPECT_TRUE(Child->GetActorLocation().Equals(Row()[Index].GetLocation(), 1e-6)) << Index;
        EXPECT_NEAR(Child->GetActorRotation().Yaw, Row()[Index].Rotator().Yaw, 1e-9) << Index;
    }
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

// Each case removes one thing needed for sending: the gun, the hologram, the character that owns
// the gun, the recipe of the build state, the character's controller or that controller's
// connection. One error per case is expected, so the function must stop at the first thing
// missing.
TEST_F(Arcwright_Helpers_ConstructOnServer, AMissingLinkSendsNothing)
{
    struct FCase
    {
        const TCHAR* Message;
        TFunction<void(FArcwrightBuilder&)> Break;
        // Both default to true, so only the cases about a null gun or a null hologram have to set
        // them.
        bool bGun = true;
        bool bHologram = true;
    };
    const FCase Cases[] = {
        {TEXT("BuildGun is null."), [](FArcwrightBuilder&) {}, false, true},
        {TEXT("Hologram is null."), [](FArcwrightBuilder&) {}, true, false},
        {TEXT("CharacterPlayer is null or cast failed."),
         [](FArcwrightBuilder& Builder) { Builder.BuildGun->SetOwner(nullptr); }},
        {TEXT("ActiveRecipe is null."),
         [](FArcwrightBuilder& Builder) { Builder.BuildState->SetActiveRecipe(nullptr); }},
        {TEXT("PlayerController is null."), [](FArcwrightBuilder& Builder) { Builder.Controller->UnPossess(); }},
        {TEXT("PlayerController is null."),
         [this](FArcwrightBuilder& Builder) {
             Builder.Controller->UnPossess();
             // The character has a controller again, but one of the base class only; that is
             // reported in the same way as having none.
             World()->SpawnActor<AKSPlayerControllerBase>()->Possess(Builder.Character);
         }},
        // A controller of another machine has no connection here.
        {TEXT("PackageMap is null."), [](FArcwrightBuilder& Builder) { Builder.Controller->SetPlayer(nullptr); }},
    };
    for (const FCase& Case : Cases)
    {
        // A new builder for each case, because Break leaves the old one damaged. Its build state
        // is paired with one on the server, so a message sent by mistake would have somewhere to
        // arrive.
        FArcwrightBuilder Builder = SpawnBuilder();
        ASSERT_TRUE(UNetDriver::PairReplicatedObjects(Builder.BuildState, SpawnBuilder(Server).BuildState));
        Case.Break(Builder);
        Log.Clear();
        EXPECT_FALSE(Arcwright_Helpers::ConstructOnServer(
            Case.bGun ? Builder.BuildGun : nullptr, Case.bHologram ? Builder.Hologram : nullptr, FNetConstructionID()))
            << FString(Case.Message).ToUtf8();
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{Case.Message});
    }
    // Checked once after the loop: a message sent by any of the cases would have been delivered by
    // now.
    Tick(2);
    EXPECT_EQ(ToClient->GetDeliveredDescriptions(), TArray<FString>());
}

// A reference the archive cannot write would leave the server reading the rest of the bits out of step.
TEST_F(Arcwright_Helpers_ConstructOnServer, AMessageWithAReferenceThatCannotBeWrittenIsNotSent)
{
    // Owner and instigator are set as for a real builder, so the stray reference is the only thing
    // that can stop the message.
    FActorSpawnParameters Carried;
    Carried.Owner = Client.Character;
    AArcwrightTestHologram* const Hologram = World()->SpawnActor<AArcwrightTestHologram>(Carried);
    Hologram->SetConstructionInstigator(Client.Character);
    AKSHologram* const Other = World()->SpawnActor<AKSHologram>();
    // Inside a hologram, but owned by nothing of the group being built.
    AActor* const Stray = NewObject<AActor>(Other, TEXT("Stray"));
    // Stray has no owner, so its owner chain never reaches the hologram being sent and the archive
    // reports an error. The whole message is then held back, not just this reference.
    Hologram->NamedObject = Stray;

    EXPECT_FALSE(Arcwright_Helpers::ConstructOnServer(Client.BuildGun, Hologram, FNetConstructionID()));
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>{TEXT("Failed to serialise the construction message.")});
    Tick(2);
    EXPECT_TRUE(ServerSide.BuildState->GetReceivedConstructMessages().IsEmpty());
}

// Takes the list through adding, reading and resetting. Of the four adds only the first counts: a
// class that is no disqualifier, a null class and a null hologram are passed over without an
// error.
TEST_F(Arcwright_Helpers_Construction, DisqualifiersAreAddedListedAndReset)
{
    StartGame();
    AKSHologram* const Hologram = SpawnBuilder().Hologram;
    UClass* const Unaffordable =
        CreateScriptClass(UKSConstructDisqualifier::StaticClass(), FName(TEXT("CD_Unaffordable")),
                          CreatePackage(TEXT("/Game/ArcwrightGroupItems")));
    Arcwright_Helpers::AddConstructDisqualifier(Hologram, Unaffordable);
    Arcwright_Helpers::AddConstructDisqualifier(Hologram, UObject::StaticClass());
    Arcwright_Helpers::AddConstructDisqualifier(Hologram, nullptr);
    Arcwright_Helpers::AddConstructDisqualifier(nullptr, Unaffordable);
    EXPECT_EQ(Arcwright_Helpers::GetConstructDisqualifiers(Hologram),
              TArray<TSubclassOf<UKSConstructDisqualifier>>{Unaffordable});
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // A broken entry is reported and still handed back, so the caller sees the list as it is.
    Hologram->ConstructDisqualifiers.Add(nullptr);
    EXPECT_EQ(Arcwright_Helpers::GetConstructDisqualifiers(Hologram).Num(), 2);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning,
                                  FString::Printf(TEXT("Encountered a null disqualifier pointer in hologram %s"),
                                                  *Hologram->GetName())),
              1);

    Arcwright_Helpers::ResetConstructDisqualifiers(Hologram);
    EXPECT_TRUE(Hologram->ConstructDisqualifiers.IsEmpty());
    // Reading from or resetting a null hologram logs an error each time, while adding to one stays
    // silent; the read still returns an empty list.
    EXPECT_TRUE(Arcwright_Helpers::GetConstructDisqualifiers(nullptr).IsEmpty());
    Arcwright_Helpers::ResetConstructDisqualifiers(nullptr);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>({TEXT("Hologram is null."), TEXT("Hologram is null.")}));
}
