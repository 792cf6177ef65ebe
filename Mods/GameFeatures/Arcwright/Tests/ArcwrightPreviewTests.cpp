/*
 * Tests the helpers that place preview instances on a hologram's meshes, find its preview mesh and
 * work out the offsets of a piece. The fixture spawns a foundation hologram without meshes, away
 * from the origin and turned, and each test adds the meshes it needs. Results are read back from
 * the instanced mesh components or from the returned transforms. Refused input is also checked
 * through the module's error log, which is cleared between cases so that messages can be compared
 * exactly.
 */
#include "ArcwrightGroupTest.h"
#include "Arcwright_Helpers.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Hologram/KSFoundationHologram.h"

namespace
{
    // The label tells the cases of a table apart when a component is off.
    void ExpectVector(const FVector& Actual, const FVector& Expected, const FString& Label)
    {
        EXPECT_NEAR(Actual.X, Expected.X, 1e-6) << Label.ToUtf8();
        EXPECT_NEAR(Actual.Y, Expected.Y, 1e-6) << Label.ToUtf8();
        EXPECT_NEAR(Actual.Z, Expected.Z, 1e-6) << Label.ToUtf8();
    }
}

class Arcwright_Helpers_Preview : public FArcwrightGroupTest
{
protected:
    void SetUp() override
    {
        FArcwrightGroupTest::SetUp();
        StartGame();
        // Where the hologram stands and how it is turned must not matter: meshes keep their place within it.
        Hologram = World()->SpawnActor<AKSFoundationHologram>(FVector(100, 0, 0), FRotator(0, 45, 0));
    }

    // Starts without any building mesh, which the tests for a missing preview mesh rely on.
    AKSFoundationHologram* Hologram = nullptr;
};

// Every mesh of the hologram shows at its own place within each piece.
TEST_F(Arcwright_Helpers_Preview, APieceIsShownOnEveryMeshAtItsPlaceWithinTheHologram)
{
    struct FMeshCase
    {
        FVector Relative;
        // The piece stands at (0, 500, 0) turned a quarter left, which takes X to Y and Y to -X.
        FVector Expected;
    };
    // The quarter turn takes (10, 0, 0) to (0, 10, 0) and (0, 20, 0) to (-20, 0, 0); adding the
    // piece's (0, 500, 0) gives the expected places. The offset along Z is not affected by the
    // turn.
    const FMeshCase Meshes[] = {
        {FVector(10, 0, 0), FVector(0, 510, 0)},
        {FVector(0, 20, 0), FVector(-20, 500, 0)},
        {FVector(0, 0, 30), FVector(0, 500, 30)},
    };
    TArray<UInstancedStaticMeshComponent*> ISMs;
    for (const FMeshCase& Mesh : Meshes)
    {
        ISMs.Add(Hologram->AddBuildingMesh(MakeMesh(), FTransform(Mesh.Relative)));
    }
    const FTransform Piece(FRotator(0, 90, 0), FVector(0, 500, 0));

    // The result counts the meshes that got an instance, not the instances they hold: the second
    // call returns 3 again although each mesh then has two.
    EXPECT_EQ(Arcwright_Helpers::AddZoopInstanceToAllISMs(Hologram, Piece), 3);
    EXPECT_EQ(Arcwright_Helpers::AddZoopInstanceToAllISMs(Hologram, FTransform(FVector(0, 0, 1000))), 3);
    for (int32 Index = 0; Index < ISMs.Num(); ++Index)
    {
        const TArray<FVector> Locations = InstanceLocations(ISMs[Index]);
        ASSERT_EQ(Locations.Num(), 2);
        ExpectVector(Locations[0], Meshes[Index].Expected, FString::Printf(TEXT("mesh %d"), Index));
        // The second piece is not turned, so each mesh keeps its relative place and is only raised
        // by 1000.
        ExpectVector(Locations[1], Meshes[Index].Relative + FVector(0, 0, 1000),
                     FString::Printf(TEXT("mesh %d"), Index));
    }

    // Clearing has to reach every mesh of the hologram, not just the one that serves as the
    // preview mesh.
    Arcwright_Helpers::ClearAllZoopISMs(Hologram);
    for (const UInstancedStaticMeshComponent* const ISM : ISMs)
    {
        EXPECT_EQ(ISM->GetInstanceCount(), 0);
    }
}

TEST_F(Arcwright_Helpers_Preview, MeshesWithoutAMeshAndHologramsWithoutMeshesGetNoInstance)
{
    UInstancedStaticMeshComponent* const Shown = Hologram->AddBuildingMesh(MakeMesh(), FTransform::Identity);
    UInstancedStaticMeshComponent* const Empty = Hologram->AddBuildingMesh(nullptr, FTransform::Identity);
    // Only the component with a static mesh counts; the other is skipped without stopping the loop
    // over the rest.
    EXPECT_EQ(Arcwright_Helpers::AddZoopInstanceToAllISMs(Hologram, FTransform::Identity), 1);
    EXPECT_EQ(Shown->GetInstanceCount(), 1);
    EXPECT_EQ(Empty->GetInstanceCount(), 0);

    // A plain hologram is not a buildable one and has no building meshes, so it takes the same
    // quiet way out as null: a result of 0 and no error.
    AKSHologram* const Plain = World()->SpawnActor<AKSHologram>();
    EXPECT_EQ(Arcwright_Helpers::AddZoopInstanceToAllISMs(Plain, FTransform::Identity), 0);
    EXPECT_EQ(Arcwright_Helpers::AddZoopInstanceToAllISMs(nullptr, FTransform::Identity), 0);
    Arcwright_Helpers::ClearAllZoopISMs(Plain);
    Arcwright_Helpers::ClearAllZoopISMs(nullptr);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

TEST_F(Arcwright_Helpers_Preview, ThePreviewMeshIsTheFirstThatHasAMesh)
{
    Hologram->AddBuildingMesh(nullptr, FTransform::Identity);
    // It comes second, after a component without a mesh, and before another with one, so both
    // skipping and stopping at the first match are put to the test.
    UInstancedStaticMeshComponent* const First =
        Hologram->AddBuildingMesh(MakeMesh(FVector(-50, -20, 0), FVector(150, 40, 10)), FTransform::Identity);
    Hologram->AddBuildingMesh(MakeMesh(), FTransform::Identity);
    EXPECT_EQ(Arcwright_Helpers::GetISMFromHolo(Hologram), First);
    // X and Y come from the middle of the mesh bounds, (-50 + 150) / 2 = 50 and (-20 + 40) / 2 =
    // 10. Z is the value passed in, 7.5, and not the middle of the bounds, which would be 5.
    ExpectVector(Arcwright_Helpers::GetHologramISMOffset(Hologram, EArcwrightHologramType::Foundation, 7.5f),
                 FVector(50, 10, 7.5), TEXT("bounds centre"));

    // Without the building's meshes, any instanced mesh component of the hologram that has a mesh serves.
    AKSFoundationHologram* const Bare = World()->SpawnActor<AKSFoundationHologram>();
    // The actor as outer makes this one of its components, although it never goes through
    // AddBuildingMesh.
    UInstancedStaticMeshComponent* const Loose = NewObject<UInstancedStaticMeshComponent>(Bare);
    Loose->SetStaticMesh(MakeMesh());
    EXPECT_EQ(Arcwright_Helpers::GetISMFromHolo(Bare), Loose);
}

TEST_F(Arcwright_Helpers_Preview, WithoutAPreviewMeshTheOffsetIsZeroAndTheMissingLinkIsNamed)
{
    struct FCase
    {
        AKSHologram* Hologram;
        TArray<FString> Messages;
    };
    // Each case fails one step later than the one before: no hologram, a hologram of the wrong
    // class, and a buildable one without a mesh. In the last two the lookup logs its own reason
    // first and the offset helper then adds that it got no component.
    const FCase Cases[] = {
        {nullptr, {TEXT("Cannot get hologram ISM offset: Hologram is null.")}},
        {World()->SpawnActor<AKSHologram>(),
         {TEXT("Failed to cast to AKSBuildableHologram."), TEXT("Cannot get hologram ISM offset: ISM is null.")}},
        {Hologram,
         {TEXT("No valid UInstancedStaticMeshComponent found."), TEXT("Cannot get hologram ISM offset: ISM is null.")}},
    };
    for (const FCase& Case : Cases)
    {
        // Messages of the previous case would otherwise be counted into this one.
        Log.Clear();
        EXPECT_EQ(Arcwright_Helpers::GetHologramISMOffset(Case.Hologram, EArcwrightHologramType::Foundation, 5.0f),
                  FVector::ZeroVector);
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), Case.Messages);
    }
    Log.Clear();
    // Called directly, the lookup reports null in its own words. The offset helper checks for null
    // before it calls the lookup, which is why this message is absent from its first case above.
    EXPECT_EQ(Arcwright_Helpers::GetISMFromHolo(nullptr), nullptr);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("Hologram is null.")});
}

// Only a wall in an up or down row moves: its turn acts about half its height above its origin. Pitched a
// quarter up, the wall's down points forward, so the offset of half its height down lands forward.
TEST_F(Arcwright_Helpers_Preview, OnlyAWallInAVerticalRowTurnsAboutItsMiddle)
{
    struct FCase
    {
        EArcwrightHologramType Type;
        EHologramZoopDirections Direction;
        FVector Expected;
    };
    // Direction alone or type alone is not enough: a wall in a level row stays put, and so do a
    // foundation going up and a pillar going down.
    const FCase Cases[] = {
        {EArcwrightHologramType::Wall, EHologramZoopDirections::Up, FVector(200, 0, 200)},
        {EArcwrightHologramType::Wall, EHologramZoopDirections::Down, FVector(200, 0, 200)},
        {EArcwrightHologramType::Wall, EHologramZoopDirections::Right, FVector::ZeroVector},
        {EArcwrightHologramType::Wall, EHologramZoopDirections::Left, FVector::ZeroVector},
        {EArcwrightHologramType::Wall, EHologramZoopDirections::Forward, FVector::ZeroVector},
        {EArcwrightHologramType::Foundation, EHologramZoopDirections::Up, FVector::ZeroVector},
        {EArcwrightHologramType::Pillar, EHologramZoopDirections::Down, FVector::ZeroVector},
    };
    for (const FCase& Case : Cases)
    {
        FArcwrightHoloParams Params;
        Params.HoloType = Case.Type;
        Params.Height = 400.0f;
        // With a height of 400 the middle lies at (0, 0, 200). The way from there back to the
        // origin, (0, 0, -200), becomes (200, 0, 0) after the pitch, and the sum is (200, 0, 200).
        FTransform Transform(FRotator(90, 0, 0), FVector::ZeroVector);
        Arcwright_Helpers::ApplyConstructionOffset(Transform, Params, Case.Direction);
        ExpectVector(Transform.GetLocation(), Case.Expected,
                     FString::Printf(TEXT("type %d direction %d"), int32(Case.Type), int32(Case.Direction)));
    }
}

TEST_F(Arcwright_Helpers_Preview, InstanceTransformsTakeTheMeshOffsets)
{
    FArcwrightHoloParams Params;
    Params.HoloType = EArcwrightHologramType::Foundation;
    // Three different offsets, so that a result shows which of them was used.
    Params.ISMLocalOffset = FVector(10, 0, 0);
    Params.ISMBaseOffset = FVector(-25, 0, 0);
    Params.HologramISMOffset = FVector(10, 0, 5);
    // Turned a quarter left, the local offset (10, 0, 0) becomes (0, 10, 0); the base offset (-25,
    // 0, 0) is added as it is.
    const FTransform Turned(FRotator(0, 90, 0), FVector::ZeroVector);

    // The local offset turns with the piece, the base offset does not.
    ExpectVector(Arcwright_Helpers::ApplyISMOffset(Turned, Params).GetLocation(), FVector(-25, 10, 0), TEXT("ISM"));
    // The piece 100 forward of a hologram at (0, 0, 50) turned a quarter left is at (0, 100, 50); the mesh
    // offset (10, 0, 5) taken away along the turned axes leaves (0, 90, 45).
    const FTransform World = Arcwright_Helpers::MakeISMTransform(FTransform(FVector(100, 0, 0)),
                                                                 FTransform(FRotator(0, 90, 0), FVector(0, 0, 50)),
                                                                 Params, EHologramZoopDirections::Forward);
    // X stays 0, so the base offset of -25 plays no part in the world transform; only
    // HologramISMOffset does.
    ExpectVector(World.GetLocation(), FVector(0, 90, 45), TEXT("world"));
    // The row transform has no turn of its own, so the yaw is that of the hologram.
    EXPECT_NEAR(World.Rotator().Yaw, 90.0, 1e-9);
}

TEST_F(Arcwright_Helpers_Preview, AddingAPieceOutsideTheRowIsRefused)
{
    UInstancedStaticMeshComponent* const ISM = Hologram->AddBuildingMesh(MakeMesh(), FTransform::Identity);
    FArcwrightHoloParams Params;
    Params.ISMBaseOffset = FVector(0, 0, 7);
    // Two pieces make 0 and 1 the valid indices.
    TArray<FTransform> Row = {FTransform(FVector(100, 0, 0)), FTransform(FVector(200, 0, 0))};
    struct FCase
    {
        int32 Index;
        bool bAdded;
    };
    // Covers one past the end and one below zero. Piece 1 goes before piece 0, so instances must
    // follow the order of the calls and not the order of the row.
    const FCase Cases[] = {{1, true}, {2, false}, {-1, false}, {0, true}};
    for (const FCase& Case : Cases)
    {
        Log.Clear();
        EXPECT_EQ(Arcwright_Helpers::AddZoopToISM(ISM, Row, Case.Index, Params, true), Case.bAdded) << Case.Index;
        EXPECT_EQ(Arcwright_Helpers::AddWorldZoopToISM(ISM, Row, Case.Index, Params, EHologramZoopDirections::Forward,
                                                       FTransform(FVector(0, 0, 1000))),
                  Case.bAdded)
            << Case.Index;
        const FString Refusal =
            FString::Printf(TEXT("Invalid index: %d. InstanceHologramTransforms has 2 entries."), Case.Index);
        // Both helpers check the index themselves, so a refused case logs the same message twice.
        const TArray<FString> Expected = Case.bAdded ? TArray<FString>() : TArray<FString>({Refusal, Refusal});
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), Expected);
    }
    TArray<FTransform> Instances;
    ASSERT_TRUE(Arcwright_Helpers::GetAllInstanceTransforms(ISM, Instances));
    // Two accepted indices with two helpers each; a refused call must not leave an instance
    // behind.
    ASSERT_EQ(Instances.Num(), 4);
    ExpectVector(Instances[0].GetLocation(), FVector(200, 0, 7), TEXT("piece 1"));
    // The world variant raises the piece by the hologram's 1000 and leaves out the base offset of
    // 7, which the plain one adds.
    ExpectVector(Instances[1].GetLocation(), FVector(200, 0, 1000), TEXT("piece 1 in the world"));
    ExpectVector(Instances[2].GetLocation(), FVector(100, 0, 7), TEXT("piece 0"));

    Log.Clear();
    // A missing component is refused without a message, unlike an index outside the row.
    EXPECT_FALSE(Arcwright_Helpers::AddZoopToISM(nullptr, Row, 0, Params, true));
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
    EXPECT_FALSE(Arcwright_Helpers::GetAllInstanceTransforms(nullptr, Instances));
    // The array still held the four transforms read above, so a failed read has to empty it and
    // not just return false.
    EXPECT_TRUE(Instances.IsEmpty());
    Arcwright_Helpers::LogMeshInfo(Hologram->AddBuildingMesh(nullptr, FTransform::Identity));
    Arcwright_Helpers::LogMeshInfo(ISM);
    // The first message comes from the read with a null component, the second from the component
    // without a mesh. Logging the component that has one adds no error.
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>({TEXT("ISM is null."), TEXT("StaticMesh is null on the ISM.")}));
}
