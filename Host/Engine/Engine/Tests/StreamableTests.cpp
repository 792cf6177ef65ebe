/*
 * Checks how asset loads requested through the streamable manager proceed and finish. A mesh is
 * registered under a path together with a callback that fills in the object, then requested
 * asynchronously and followed by a tick, or loaded synchronously. For asynchronous requests the
 * tick is the turning point: beforehand the path resolves to null, afterwards the completion has
 * run. The session is constructed first in each test, ahead of any use of the global registry or
 * manager.
 */
#include "Async/TaskGraphInterfaces.h"
#include "Engine/AssetManager.h"
#include "Engine/HostAssetRegistry.h"
#include "Engine/StaticMesh.h"
#include "EngineTestSession.h"
#include "Logging/LogSink.h"

#include <gtest/gtest.h>

namespace
{
    const FSoftObjectPath MeshPath(TEXT("/Game/Meshes/SM_Pillar.SM_Pillar"));
    // Not registered by any test here, so requesting it exercises the not-found case.
    const FSoftObjectPath MissingPath(TEXT("/Game/Meshes/SM_Missing.SM_Missing"));

    void AddPillarMesh()
    {
        // The callback sets up the object when the asset is loaded. A later check reads the radius
        // 87.0 back to show that this ran.
        FHostAssetRegistry::Get().AddAsset(MeshPath, UStaticMesh::StaticClass(), [](UObject& Object) {
            CastChecked<UStaticMesh>(&Object)->SetBounds(FBoxSphereBounds(FVector::ZeroVector, FVector(50.0), 87.0));
        });
    }
}

TEST(Host_Streamable, ALoadCompletesOnALaterTickAndAMissingPathResolvesNull)
{
    FEngineTestSession Session;
    AddPillarMesh();
    int32 Completions = 0;
    bool bCompletedOnGameThread = false;
    UObject* ResolvedInCompletion = nullptr;

    FLogCapture Capture;
    TSharedPtr<FStreamableHandle> Handle = UAssetManager::GetStreamableManager().RequestAsyncLoad(
        TArray<FSoftObjectPath>{MeshPath, MissingPath},
        FStreamableDelegate::CreateLambda([&]() {
            ++Completions;
            bCompletedOnGameThread = IsInGameThread();
            // Resolving inside the callback shows that the mesh is in memory by the time the
            // completion runs, not just once the tick is over.
            ResolvedInCompletion = MeshPath.ResolveObject();
        }),
        100);
    ASSERT_TRUE(Handle.IsValid());
    EXPECT_TRUE(Handle->IsLoadingInProgress());
    EXPECT_EQ(Handle->GetPriority(), 100);
    EXPECT_EQ(MeshPath.ResolveObject(), nullptr) << "nothing loads before the tick";

    Session.Tick();
    EXPECT_EQ(Completions, 1);
    EXPECT_TRUE(bCompletedOnGameThread);
    EXPECT_TRUE(Handle->HasLoadCompleted());
    UStaticMesh* Mesh = Cast<UStaticMesh>(ResolvedInCompletion);
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(MeshPath.ResolveObject(), Mesh);
    EXPECT_EQ(Mesh->GetBounds().SphereRadius, 87.0);
    EXPECT_EQ(MissingPath.ResolveObject(), nullptr);
    // A missing path is logged once and neither blocks the other path nor keeps the handle from
    // completing.
    EXPECT_EQ(Capture.CountContaining(TEXT("/Game/Meshes/SM_Missing.SM_Missing")), 1);

    // Two paths were requested, but the missing one leaves no null entry in the result.
    TArray<UObject*> Loaded;
    Handle->GetLoadedAssets(Loaded);
    EXPECT_EQ(Loaded, TArray<UObject*>{Mesh});
    EXPECT_EQ(Handle->GetLoadedAsset(), Mesh);

    Session.Tick();
    EXPECT_EQ(Completions, 1);
}

TEST(Host_Streamable, ACompletionRunsWhenEveryPathIsMissing)
{
    FEngineTestSession Session;
    bool bCompleted = false;
    UAssetManager::GetStreamableManager().RequestAsyncLoad(MissingPath, [&bCompleted]() { bCompleted = true; });
    Session.Tick();
    EXPECT_TRUE(bCompleted);
}

TEST(Host_Streamable, ACancelledRequestNeitherLoadsNorCompletes)
{
    FEngineTestSession Session;
    AddPillarMesh();
    bool bCompleted = false;
    TSharedPtr<FStreamableHandle> Handle =
        UAssetManager::GetStreamableManager().RequestAsyncLoad(MeshPath, [&bCompleted]() { bCompleted = true; });
    // Cancelled before the tick, while the request is still waiting. The second call further down
    // returns false because there is nothing left to cancel.
    EXPECT_TRUE(Handle->CancelHandle());
    Session.Tick();
    EXPECT_FALSE(bCompleted);
    EXPECT_TRUE(Handle->WasCanceled());
    EXPECT_FALSE(Handle->CancelHandle());
    EXPECT_EQ(MeshPath.ResolveObject(), nullptr);
}

TEST(Host_Streamable, ObjectsAlreadyInMemoryAndSynchronousLoads)
{
    FEngineTestSession Session;
    AddPillarMesh();
    UStaticMesh* Existing = NewObject<UStaticMesh>(CreatePackage(TEXT("/Game/Meshes/SM_Ramp")),
                                                   UStaticMesh::StaticClass(), TEXT("SM_Ramp"));
    // Makes the existing object known to the registry, so that loading its path returns this
    // instance.
    FHostAssetRegistry::Get().AddLoadedObject(Existing);
    const FSoftObjectPath RampPath(TEXT("/Game/Meshes/SM_Ramp.SM_Ramp"));

    FStreamableManager& Streamable = UAssetManager::GetStreamableManager();
    EXPECT_EQ(Streamable.LoadSynchronous<UStaticMesh>(RampPath), Existing);
    // Completeness is about being in memory: it holds here without any asynchronous request, while
    // the registered but unloaded mesh gives false.
    EXPECT_TRUE(Streamable.IsAsyncLoadComplete(RampPath));
    EXPECT_FALSE(Streamable.IsAsyncLoadComplete(MeshPath));
    UStaticMesh* Mesh = Streamable.LoadSynchronous<UStaticMesh>(MeshPath);
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(Streamable.LoadSynchronous(MeshPath), Mesh) << "loaded once";
    EXPECT_EQ(Streamable.LoadSynchronous(MissingPath), nullptr);
}

TEST(Host_Streamable, TheEnginesBasicPlaneIsInMemory)
{
    FEngineTestSession Session;
    UStaticMesh* Plane = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Plane.Plane"));
    ASSERT_NE(Plane, nullptr);
    // Extents are half sizes, so this is a 100 by 100 plane without thickness.
    EXPECT_TRUE(Plane->GetBounds().BoxExtent.Equals(FVector(50.0, 50.0, 0.0)));
    EXPECT_EQ(UAssetManager::GetStreamableManager().LoadSynchronous(FSoftObjectPath(Plane)), Plane);
}
