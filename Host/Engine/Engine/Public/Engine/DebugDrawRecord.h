#pragma once

#include "CoreMinimal.h"

enum class EDebugDrawKind : uint8
{
    Line,
    Point,
    Sphere,
    Box,
    DirectionalArrow,
    SolidPlane,
};

// Host API: one debug shape a world was asked to draw, kept for tests to read.
// Points: Line and DirectionalArrow {start, end}; Point and Sphere {centre}; Box {centre, extent};
// SolidPlane {location, plane normal}. Size: the point's size, the sphere's radius, the arrow head's size or the
// plane's size. Rotation: the box's.
struct FDebugDrawRecord
{
    EDebugDrawKind Kind = EDebugDrawKind::Line;
    TArray<FVector> Points;
    FLinearColor Color;
    bool bPersistent = false;
    float LifeTime = -1.f;
    float Thickness = 0.f;
    float Size = 0.f;
    FQuat Rotation = FQuat::Identity;
    uint8 DepthPriority = 0;
    uint32 BatchId = 0;
};
