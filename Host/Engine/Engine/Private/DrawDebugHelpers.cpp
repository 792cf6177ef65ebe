/*
 * Turns debug draw calls into records stored on the world. Each shape function packs its geometry
 * into the shared record layout and hands it to AddRecord, which fills in the common fields. The
 * meaning of Points and Size depends on Kind, so whoever reads a record must look at Kind first.
 * Calls without a world draw nothing.
 */
#include "DrawDebugHelpers.h"

#include "Engine/World.h"

namespace
{
    // Adds one record and returns it so that a caller can set fields that few shapes need, or
    // returns null without a world. Callers that use the result must check it.
    FDebugDrawRecord* AddRecord(const UWorld* InWorld, EDebugDrawKind Kind, TArray<FVector> Points, const FColor& Color,
                                bool bPersistent, float LifeTime, uint8 DepthPriority, float Thickness, float Size)
    {
        if (InWorld == nullptr)
        {
            return nullptr;
        }
        FDebugDrawRecord& Record = InWorld->AddDebugDrawRecord();
        Record.Kind = Kind;
        Record.Points = MoveTemp(Points);
        Record.Color = FLinearColor(Color);
        Record.bPersistent = bPersistent;
        Record.LifeTime = LifeTime;
        Record.DepthPriority = DepthPriority;
        Record.Thickness = Thickness;
        Record.Size = Size;
        return &Record;
    }
}

void DrawDebugLine(const UWorld* InWorld, const FVector& LineStart, const FVector& LineEnd, const FColor& Color,
                   bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
    // Points are the two ends; Size has no meaning for a line and is 0.
    AddRecord(InWorld, EDebugDrawKind::Line, {LineStart, LineEnd}, Color, bPersistentLines, LifeTime, DepthPriority,
              Thickness, 0.f);
}

void DrawDebugPoint(const UWorld* InWorld, const FVector& Position, float Size, const FColor& PointColor,
                    bool bPersistentLines, float LifeTime, uint8 DepthPriority)
{
    // The point's size travels in Size, while Thickness is 0.
    AddRecord(InWorld, EDebugDrawKind::Point, {Position}, PointColor, bPersistentLines, LifeTime, DepthPriority, 0.f,
              Size);
}

void DrawDebugDirectionalArrow(const UWorld* InWorld, const FVector& LineStart, const FVector& LineEnd,
                               float ArrowSize, const FColor& Color, bool bPersistentLines, float LifeTime,
                               uint8 DepthPriority, float Thickness)
{
    // The points run from tail to head, so swapping them turns the arrow round. Size carries the
    // arrow size.
    AddRecord(InWorld, EDebugDrawKind::DirectionalArrow, {LineStart, LineEnd}, Color, bPersistentLines, LifeTime,
              DepthPriority, Thickness, ArrowSize);
}

void DrawDebugBox(const UWorld* InWorld, const FVector& Center, const FVector& Extent, const FColor& Color,
                  bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
    // An unrotated box is the rotated one with the identity rotation, so both overloads produce
    // the same kind of record.
    DrawDebugBox(InWorld, Center, Extent, FQuat::Identity, Color, bPersistentLines, LifeTime, DepthPriority,
                 Thickness);
}

void DrawDebugBox(const UWorld* InWorld, const FVector& Center, const FVector& Extent, const FQuat& Rotation,
                  const FColor& Color, bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
    // Points holds the center and then the extent, not two corners. A reader gets the corners by
    // adding and subtracting the extent: center X 10 with extent X 5 spans 5 to 15 before
    // rotation.
    if (FDebugDrawRecord* Record = AddRecord(InWorld, EDebugDrawKind::Box, {Center, Extent}, Color, bPersistentLines,
                                             LifeTime, DepthPriority, Thickness, 0.f))
    {
        // Rotation is not among AddRecord's arguments, so it is set on the returned record.
        Record->Rotation = Rotation;
    }
}

// The record keeps the exact center and, in Size, the radius. The segment count is ignored, so it
// does not affect what is stored.
void DrawDebugSphere(const UWorld* InWorld, const FVector& Center, float Radius, int32, const FColor& Color,
                     bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
    AddRecord(InWorld, EDebugDrawKind::Sphere, {Center}, Color, bPersistentLines, LifeTime, DepthPriority, Thickness,
              Radius);
}

void DrawDebugSolidPlane(const UWorld* InWorld, const FPlane& Plane, const FVector& Location, float Size,
                         const FColor& Color, bool bPersistent, float LifeTime, uint8 DepthPriority)
{
    // The second point is the plane's normal, a direction and not a position. The plane's distance
    // from the origin is not recorded; Location alone fixes where the square lies.
    AddRecord(InWorld, EDebugDrawKind::SolidPlane, {Location, Plane.GetNormal()}, Color, bPersistent, LifeTime,
              DepthPriority, 0.f, Size);
}

void FlushPersistentDebugLines(const UWorld* InWorld)
{
    // A null world is accepted and ignored, as in the draw functions.
    if (InWorld != nullptr)
    {
        InWorld->FlushPersistentDebugDrawRecords();
    }
}
