/*
 * Checks that short and full asset paths resolve to the same object through LoadObject,
 * StaticLoadObject and the soft path types. An object in memory is found directly, and the host
 * asset registry supplies one that is not. A failed LoadObject returns null and logs a warning,
 * which the last test captures.
 */
#include "Engine/HostAssetRegistry.h"
#include "Engine/StaticMesh.h"
#include "EngineTestSession.h"
#include "Logging/LogSink.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"

#include <gtest/gtest.h>

TEST(Host_AssetPath, APackagePathNamesTheAssetOfThePackagesShortName)
{
    FEngineTestSession Session;
    UStaticMesh* Plane = FindObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Plane.Plane"));
    ASSERT_NE(Plane, nullptr);

    const TCHAR* const Paths[] = {TEXT("/Engine/BasicShapes/Plane"), TEXT("/Engine/BasicShapes/Plane.Plane")};
    for (const TCHAR* Path : Paths)
    {
        EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, Path), Plane) << FString(Path).ToUtf8();
        // No class is given here, so the path alone picks the object.
        EXPECT_EQ(StaticLoadObject(nullptr, nullptr, Path), Plane) << FString(Path).ToUtf8();
        EXPECT_EQ(FSoftObjectPath(Path).TryLoad(), Plane) << FString(Path).ToUtf8();
    }
}

TEST(Host_AssetPath, WhatIsNotInMemoryLoadsFromTheHostAssetRegistryOnce)
{
    FEngineTestSession Session;
    int32 Inits = 0;
    FHostAssetRegistry::Get().AddAsset(TEXT("/Game/Meshes/SM_Beam.SM_Beam"), UStaticMesh::StaticClass(),
                                       [&Inits](UObject& Object) {
                                           ++Inits;
                                           CastChecked<UStaticMesh>(&Object)->SetBounds(
                                               FBoxSphereBounds(FBox(FVector(0.0), FVector(400.0, 20.0, 20.0))));
                                       });
    // Registering creates no object. The callback runs later, when the first load makes the mesh.
    ASSERT_EQ(FindObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/SM_Beam.SM_Beam")), nullptr);

    UStaticMesh* Beam = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/SM_Beam"));
    ASSERT_NE(Beam, nullptr);
    EXPECT_EQ(Beam->GetPathName(), TEXT("/Game/Meshes/SM_Beam.SM_Beam"));
    // A box from (0, 0, 0) to (400, 20, 20) has half sizes of 200, 10 and 10, so the callback did
    // run on the returned mesh.
    EXPECT_TRUE(Beam->GetBounds().BoxExtent.Equals(FVector(200.0, 10.0, 10.0)));

    EXPECT_EQ(FSoftObjectPath(TEXT("/Game/Meshes/SM_Beam.SM_Beam")).TryLoad(), Beam);
    EXPECT_EQ(TSoftObjectPtr<UStaticMesh>(FSoftObjectPath(TEXT("/Game/Meshes/SM_Beam.SM_Beam"))).LoadSynchronous(),
              Beam);
    // Three loads, using both spellings of the path, share one initialisation.
    EXPECT_EQ(Inits, 1);
}

TEST(Host_AssetPath, AMissingPathOrAnotherClassLoadsNothingAndWarns)
{
    FEngineTestSession Session;
    FHostAssetRegistry::Get().AddAsset(TEXT("/Game/Meshes/SM_Post.SM_Post"), UStaticMesh::StaticClass());
    // Must exist before the loads whose warnings it is to catch.
    FLogCapture Capture;

    EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Missing/SM_Gone")), nullptr);
    EXPECT_TRUE(Capture.Contains(TEXT("LogUObjectGlobals"), ELogVerbosity::Warning,
                                 TEXT("Failed to find object 'StaticMesh /Game/Missing/SM_Gone.SM_Gone'")));

    // The asset is registered, but as a static mesh, so asking for a world fails like a missing
    // path. The warning names the requested class and the completed path.
    EXPECT_EQ(LoadObject<UWorld>(nullptr, TEXT("/Game/Meshes/SM_Post")), nullptr);
    EXPECT_TRUE(Capture.Contains(TEXT("LogUObjectGlobals"), ELogVerbosity::Warning,
                                 TEXT("Failed to find object 'World /Game/Meshes/SM_Post.SM_Post'")));
    EXPECT_EQ(FSoftObjectPath(TEXT("/Game/Missing/SM_Gone")).TryLoad(), nullptr);
}
