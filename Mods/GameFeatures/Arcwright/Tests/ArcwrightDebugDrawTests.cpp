/*
 * Checks the two debug drawing helpers by what they leave in the world: a line as a draw record, a
 * plane as an actor with a mesh. The line test clears the records before each draw and reads back
 * the single new one. The plane test finds the actor by its mesh, checks its transform, then ticks
 * the world past the plane's lifetime so the next case starts with none. Null arguments come last,
 * after the check that normal use logs no error.
 */
#include "ArcwrightTestSession.h"
#include "Arcwright_Helpers.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Hologram/KSHologram.h"

class Arcwright_Helpers_DebugDraw : public FArcwrightTest
{
protected:
    // The plane actors the helper left in the world.
    TArray<AActor*> PlaneActors() const
    {
        // The helper hands back no actor, so planes are recognised by the engine mesh on their
        // root component. Actors with no root, another kind of root or no mesh are passed over.
        TArray<AActor*> Found;
        for (TActorIterator<AActor> It(World()); It; ++It)
        {
            const UStaticMeshComponent* const Mesh = Cast<UStaticMeshComponent>(It->GetRootComponent());
            if (Mesh != nullptr && Mesh->GetStaticMesh() != nullptr &&
                Mesh->GetStaticMesh()->GetPathName() == TEXT("/Engine/BasicShapes/Plane.Plane"))
            {
                Found.Add(*It);
            }
        }
        return Found;
    }
};

TEST_F(Arcwright_Helpers_DebugDraw, ALineLastsItsLifetimeOnThePersistentBatcherOrOneFrame)
{
    StartGame();
    struct FCase
    {
        float LifeTime;
        bool bPersistent;
    };
    // Only a lifetime above zero goes to the persistent batcher; zero and negative values both
    // mean one frame, yet are recorded unchanged.
    const FCase Cases[] = {{0.0083f, true}, {0.0f, false}, {-1.0f, false}};
    for (const FCase& Case : Cases)
    {
        World()->ClearDebugDrawRecords();
        Arcwright_Helpers::DrawDebugLineBetweenPoints(World(), FVector(1, 2, 3), FVector(4, 5, 6),
                                                      FColor(0, 0, 255, 51), 20.0f, Case.LifeTime);
        // An assertion that stops the test, because the next line reads element 0.
        ASSERT_EQ(World()->GetDebugDrawRecords().Num(), 1) << Case.LifeTime;
        const FDebugDrawRecord& Line = World()->GetDebugDrawRecords()[0];
        EXPECT_EQ(Line.Kind, EDebugDrawKind::Line);
        EXPECT_EQ(Line.Points, TArray<FVector>({FVector(1, 2, 3), FVector(4, 5, 6)}));
        EXPECT_EQ(Line.bPersistent, Case.bPersistent) << Case.LifeTime;
        EXPECT_FLOAT_EQ(Line.LifeTime, Case.LifeTime);
        EXPECT_FLOAT_EQ(Line.Thickness, 20.0f);
        EXPECT_EQ(Line.DepthPriority, 0);
        EXPECT_EQ(Line.BatchId, 0u);
        // Blue stays full blue in linear terms; the alpha is a plain fraction.
        EXPECT_FLOAT_EQ(Line.Color.B, 1.0f);
        EXPECT_FLOAT_EQ(Line.Color.R, 0.0f);
        // 51 / 255 = 0.2, with no gamma conversion.
        EXPECT_FLOAT_EQ(Line.Color.A, 0.2f);
    }
    // Without a world the call simply has to return; there is no record to look at.
    Arcwright_Helpers::DrawDebugLineBetweenPoints(nullptr, FVector::ZeroVector, FVector::OneVector, FColor::Red, 1, 1);
}

// The plane stands at the hologram with its Z axis along the normal, ten times the engine plane's size, and
// goes a second later.
TEST_F(Arcwright_Helpers_DebugDraw, APlaneShowsAtTheHologramForASecond)
{
    StartGame();
    AKSHologram* const Hologram = World()->SpawnActor<AKSHologram>(FVector(100, 200, 300), FRotator::ZeroRotator);
    struct FCase
    {
        FVector Normal;
        // The plane's X axis: up crossed with the normal, or right for a normal along up.
        FVector XAxis;
    };
    // For the normal (1, 0, 0), up crossed with it is (0, 1, 0). For up itself the cross product
    // is zero, hence the fallback to right. The last normal has length 2, so it also shows that
    // length affects neither the axes nor the scale.
    const FCase Cases[] = {
        {FVector(1, 0, 0), FVector(0, 1, 0)},
        {FVector(0, 0, 1), FVector(0, 1, 0)},
        {FVector(0, 2, 0), FVector(-1, 0, 0)},
    };
    for (const FCase& Case : Cases)
    {
        Arcwright_Helpers::DrawDebugPlane(World(), Hologram, Case.Normal);
        const TArray<AActor*> Planes = PlaneActors();
        ASSERT_EQ(Planes.Num(), 1);
        const FTransform Transform = Planes[0]->GetRootComponent()->GetComponentTransform();
        EXPECT_TRUE(Transform.GetLocation().Equals(FVector(100, 200, 300), 1e-9));
        EXPECT_TRUE(Transform.GetScale3D().Equals(FVector(10, 10, 1), 1e-9));
        EXPECT_TRUE(Transform.GetRotation().GetAxisZ().Equals(Case.Normal.GetSafeNormal(), 1e-9))
            << Case.Normal.ToString().ToUtf8();
        EXPECT_TRUE(Transform.GetRotation().GetAxisX().Equals(Case.XAxis, 1e-9)) << Case.Normal.ToString().ToUtf8();

        // Nine ticks reach 0.9 seconds, with the plane still there; two more reach 1.1. Staying
        // clear of exactly 1.0 keeps rounding of the summed steps from deciding the result.
        Tick(9, 0.1f);
        EXPECT_EQ(PlaneActors().Num(), 1);
        Tick(2, 0.1f);
        EXPECT_TRUE(PlaneActors().IsEmpty());
    }
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // Each call logs one error, in this order: the missing hologram has its own message, while a
    // missing world shows up as a failed spawn.
    Arcwright_Helpers::DrawDebugPlane(World(), nullptr, FVector::UpVector);
    Arcwright_Helpers::DrawDebugPlane(nullptr, Hologram, FVector::UpVector);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>(
                  {TEXT("DrawPlane called with a null Hologram pointer."), TEXT("Failed to spawn DebugPlaneActor.")}));
}
