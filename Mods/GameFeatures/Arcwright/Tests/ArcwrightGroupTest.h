#pragma once

// For the helpers that preview, pay for and build a group of pieces: a recipe that builds a foundation, a
// builder who holds its hologram with the build gun, and buildable holograms with meshes to preview.

#include "ArcwrightTestSession.h"

class AKSBuildableHologram;
class UNetConnection;
class AKSPlayerController;
class UInstancedStaticMeshComponent;
class UStaticMesh;

struct FArcwrightBuilder
{
    AKSPlayerController* Controller = nullptr;
    AKSCharacterPlayer* Character = nullptr;
    AKSBuildGun* BuildGun = nullptr;
    UKSBuildGunStateBuild* BuildState = nullptr;
    AKSHologram* Hologram = nullptr;
};

class FArcwrightGroupTest : public FArcwrightTest
{
public:
    // Ten of the content's item for one foundation hologram.
    static UClass* FoundationRecipe();
    static constexpr int32 ItemsPerPiece = 10;

protected:
    // In that world (the test's own by default): the controller is local, the gun and hologram are the
    // character's and the build state holds the hologram of the recipe as its active one.
    FArcwrightBuilder SpawnBuilder(UWorld* InWorld = nullptr);
    // A mesh whose bounds run from Min to Max.
    static UStaticMesh* MakeMesh(const FVector& Min = FVector(-400, -400, 0),
                                 const FVector& Max = FVector(400, 400, 100));
    // The mesh's instances in the world, in instance order; none without a mesh.
    static TArray<FTransform> InstanceTransforms(const UInstancedStaticMeshComponent* ISM);
    static TArray<FVector> InstanceLocations(const UInstancedStaticMeshComponent* ISM);
};

// The client's game: the server is a world of its own beside it, joined by a loopback connection, with a builder
// on each side whose character and build state stand for each other.
class FArcwrightClientServerTest : public FArcwrightGroupTest
{
protected:
    void SetUp() override;

    UWorld* Server = nullptr;
    UNetConnection* ToServer = nullptr;
    UNetConnection* ToClient = nullptr;
    FArcwrightBuilder Client;
    FArcwrightBuilder ServerSide;
};
