/*
 * Builds the actors, recipe and worlds that tests of grouped pieces start from. SpawnBuilder
 * assembles one player step by step, from controller to hologram, and gives the hologram and the
 * build state the same recipe class. The client-server fixture calls it once for each world, after
 * joining the two worlds and before pairing the objects that replicate between them. The instance
 * readers turn a mesh component into plain arrays that a test can compare.
 */
#include "ArcwrightGroupTest.h"

#include "Buildables/KSBuildableFoundation.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Crafting/KSRecipe.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/NetDriver.h"
#include "Engine/LocalPlayer.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSFoundationHologram.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerController.h"
#include "UObject/Package.h"
#include "UObject/ScriptClass.h"

UClass* FArcwrightGroupTest::FoundationRecipe()
{
    // The class is created on the first call and kept for the rest of the process, so each builder
    // gets the same pointer and the package receives the class once. Its defaults are filled in
    // before the pointer is handed out.
    static UClass* const Class = [] {
        UClass* const Recipe = CreateScriptClass(UKSRecipe::StaticClass(), FName(TEXT("Recipe_GroupFoundation")),
                                                 CreatePackage(TEXT("/Game/ArcwrightGroupItems")));
        UKSRecipe* const Defaults = CastChecked<UKSRecipe>(Recipe->GetDefaultObject());
        Defaults->Ingredients = {FItemAmount(ItemClass(), ItemsPerPiece)};
        Defaults->BuildableClass = AKSBuildableFoundation::StaticClass();
        Defaults->HologramClass = AKSFoundationHologram::StaticClass();
        return Recipe;
    }();
    return Class;
}

FArcwrightBuilder FArcwrightGroupTest::SpawnBuilder(UWorld* InWorld)
{
    UWorld* const Target = InWorld != nullptr ? InWorld : World();
    FArcwrightBuilder Builder;
    Builder.Controller = Target->SpawnActor<AKSPlayerController>();
    Builder.Controller->SetPlayer(Target->GetGameInstance()->CreateLocalPlayer());
    Builder.Character = Target->SpawnActor<AKSCharacterPlayer>();
    Builder.Controller->Possess(Builder.Character);
    // The gun and the hologram are both spawned with the character as owner and instigator, so the
    // character has to exist before either of them.
    FActorSpawnParameters Carried;
    Carried.Owner = Builder.Character;
    Carried.Instigator = Builder.Character;
    Builder.BuildGun = Target->SpawnActor<AKSBuildGun>(Carried);
    Builder.Character->SetBuildGun(Builder.BuildGun);
    Builder.BuildState = CastChecked<UKSBuildGunStateBuild>(Builder.BuildGun->GetBuildState());
    Builder.Hologram = Target->SpawnActor<AKSFoundationHologram>(Carried);
    Builder.Hologram->SetConstructionInstigator(Builder.Character);
    Builder.Hologram->SetRecipe(FoundationRecipe());
    Builder.BuildState->SetHologram(Builder.Hologram);
    Builder.BuildState->SetActiveRecipe(FoundationRecipe());
    return Builder;
}

UStaticMesh* FArcwrightGroupTest::MakeMesh(const FVector& Min, const FVector& Max)
{
    UStaticMesh* const Mesh = NewObject<UStaticMesh>();
    Mesh->SetBounds(FBoxSphereBounds(FBox(Min, Max)));
    return Mesh;
}

void FArcwrightClientServerTest::SetUp()
{
    FArcwrightGroupTest::SetUp();
    FArcwrightContent Content;
    Content.NetMode = NM_Client;
    // The net mode goes in through the content, so this world is already a client when the server
    // world is created and the two are connected.
    StartGame(Content);
    Server = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_DedicatedServer);
    Server->BeginPlay();
    ASSERT_TRUE(UNetDriver::ConnectLoopback(World(), Server, ToServer, ToClient));
    Client = SpawnBuilder();
    ServerSide = SpawnBuilder(Server);
    // Pairing needs an object on each side, so it follows both SpawnBuilder calls. The gun and the
    // hologram stay unpaired.
    ASSERT_TRUE(UNetDriver::PairReplicatedObjects(Client.Character, ServerSide.Character));
    ASSERT_TRUE(UNetDriver::PairReplicatedObjects(Client.BuildState, ServerSide.BuildState));
}

TArray<FTransform> FArcwrightGroupTest::InstanceTransforms(const UInstancedStaticMeshComponent* ISM)
{
    TArray<FTransform> Transforms;
    // The null test sits in the loop condition, so a missing component gives an empty array.
    for (int32 Index = 0; ISM != nullptr && Index < ISM->GetInstanceCount(); ++Index)
    {
        FTransform Transform;
        // The last argument asks for world space; without it the transforms would be relative to
        // the component.
        ISM->GetInstanceTransform(Index, Transform, true);
        Transforms.Add(Transform);
    }
    return Transforms;
}

TArray<FVector> FArcwrightGroupTest::InstanceLocations(const UInstancedStaticMeshComponent* ISM)
{
    TArray<FVector> Locations;
    for (const FTransform& Transform : InstanceTransforms(ISM))
    {
        Locations.Add(Transform.GetLocation());
    }
    return Locations;
}
