/*
 * Checks that debug drawing leaves records on the world that a test can read back. One test calls
 * the draw helpers, compares the world's record list entry by entry with a table and then flushes
 * the persistent records; the other draws through the world's line batchers and reads the same
 * list. Both match records by position, so they depend on the list keeping call order and on a
 * fresh session starting with an empty one.
 */
#include "Components/LineBatchComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "EngineTestSession.h"

#include <gtest/gtest.h>

TEST(Host_WorldDebugDraw, EveryCallIsRecordedWithItsShapeAndStyle)
{
    FEngineTestSession Session;
    const UWorld* World = Session.World;
    const FVector A(1.0, 2.0, 3.0);
    const FVector B(4.0, 5.0, 6.0);
    DrawDebugLine(World, A, B, FColor::Blue, false, 0.0083f, 0, 20.f);
    DrawDebugPoint(World, A, 8.f, FColor::Red, true);
    DrawDebugSphere(World, B, 25.f, 12, FColor::Green, false, 2.f, 0, 1.f);
    DrawDebugBox(World, A, B, FColor::White, true, -1.f, 1, 3.f);
    DrawDebugDirectionalArrow(World, A, B, 40.f, FColor::Yellow, false, 1.f, 0, 2.f);
    DrawDebugSolidPlane(World, FPlane(A, FVector::UpVector), A, 100.f, FColor::Cyan);
    // A null world must be tolerated and leave no record, which is why seven calls are matched by
    // six rows below.
    DrawDebugLine(nullptr, A, B, FColor::Blue);

    struct FExpected
    {
        EDebugDrawKind Kind;
        // A box is held as its centre and extent, a solid plane as a point on it and its normal.
        TArray<FVector> Points;
        FColor Color;
        bool bPersistent;
        float LifeTime;
        float Thickness;
        float Size;
    };
    // The point and the plane were drawn without their trailing arguments, so their rows hold the
    // defaults, such as a life time of -1.
    const FExpected Expected[] = {
        {EDebugDrawKind::Line, {A, B}, FColor::Blue, false, 0.0083f, 20.f, 0.f},
        {EDebugDrawKind::Point, {A}, FColor::Red, true, -1.f, 0.f, 8.f},
        {EDebugDrawKind::Sphere, {B}, FColor::Green, false, 2.f, 1.f, 25.f},
        {EDebugDrawKind::Box, {A, B}, FColor::White, true, -1.f, 3.f, 0.f},
        {EDebugDrawKind::DirectionalArrow, {A, B}, FColor::Yellow, false, 1.f, 2.f, 40.f},
        {EDebugDrawKind::SolidPlane, {A, FVector::UpVector}, FColor::Cyan, false, -1.f, 0.f, 100.f},
    };
    const TArray<FDebugDrawRecord>& Records = World->GetDebugDrawRecords();
    // Stops the test on a wrong count, because the loop runs over the records and would otherwise
    // index past the end of the table.
    ASSERT_EQ(Records.Num(), int32(UE_ARRAY_COUNT(Expected)));
    for (int32 Index = 0; Index < Records.Num(); ++Index)
    {
        const FDebugDrawRecord& Record = Records[Index];
        const FExpected& Want = Expected[Index];
        EXPECT_EQ(Record.Kind, Want.Kind) << "record " << Index;
        EXPECT_EQ(Record.Points, Want.Points) << "record " << Index;
        EXPECT_EQ(Record.Color, FLinearColor(Want.Color)) << "record " << Index;
        EXPECT_EQ(Record.bPersistent, Want.bPersistent) << "record " << Index;
        EXPECT_FLOAT_EQ(Record.LifeTime, Want.LifeTime) << "record " << Index;
        EXPECT_FLOAT_EQ(Record.Thickness, Want.Thickness) << "record " << Index;
        EXPECT_FLOAT_EQ(Record.Size, Want.Size) << "record " << Index;
    }
    // The box is the one call given a depth priority of 1, so it is checked apart from the table.
    EXPECT_EQ(Records[3].DepthPriority, 1);

    FlushPersistentDebugLines(World);
    EXPECT_EQ(World->GetDebugDrawRecords().Num(), 4) << "the point and the box were persistent";
}

TEST(Host_WorldDebugDraw, LineBatchersRecordLinesAsPersistentOrNot)
{
    FEngineTestSession Session;
    // The alpha of 128 makes the colour comparison below also show that alpha is kept.
    const FLinearColor Color(FColor(0, 0, 255, 128));
    using EType = UWorld::ELineBatcherType;
    // Both batchers get identical arguments, so a difference in the persistent flag can come only
    // from the batcher type.
    for (const EType Type : {EType::World, EType::WorldPersistent})
    {
        ULineBatchComponent* Batcher = Session.World->GetLineBatcher(Type);
        ASSERT_NE(Batcher, nullptr);
        Batcher->DrawLine(FVector::ZeroVector, FVector::OneVector, Color, 0, 20.f, 0.5f, 0);
    }
    const TArray<FDebugDrawRecord>& Records = Session.World->GetDebugDrawRecords();
    ASSERT_EQ(Records.Num(), 2);
    EXPECT_FALSE(Records[0].bPersistent);
    EXPECT_TRUE(Records[1].bPersistent);
    EXPECT_EQ(Records[1].Color, Color);
    EXPECT_FLOAT_EQ(Records[1].LifeTime, 0.5f);
    EXPECT_FLOAT_EQ(Records[1].Thickness, 20.f);
    EXPECT_EQ(Records[1].BatchId, 0u);
}
