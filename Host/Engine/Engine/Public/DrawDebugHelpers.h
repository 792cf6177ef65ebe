/*
 * Lets code describe a debug shape by its geometry, colour and lifetime, without holding a
 * component or a handle. The calls share a tail of optional arguments, and the persistent flag
 * decides whether FlushPersistentDebugLines later removes the record.
 */
#pragma once

// Debug shapes. Nothing is drawn: each call appends one FDebugDrawRecord to the world's records (see
// Engine/DebugDrawRecord.h), with the colour converted to linear as the engine's line batchers receive it.
// A null world records nothing.

#include "CoreMinimal.h"

// A forward declaration is enough, as the world is only passed by pointer.
class UWorld;

ENGINE_API void DrawDebugLine(const UWorld* InWorld, const FVector& LineStart, const FVector& LineEnd,
                              const FColor& Color, bool bPersistentLines = false, float LifeTime = -1.f,
                              uint8 DepthPriority = 0, float Thickness = 0.f);
// Takes no thickness; the record's Size field holds the point's size.
ENGINE_API void DrawDebugPoint(const UWorld* InWorld, const FVector& Position, float Size, const FColor& PointColor,
                               bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0);
// The order of the ends matters: the record lists the start first, then the end.
ENGINE_API void DrawDebugDirectionalArrow(const UWorld* InWorld, const FVector& LineStart, const FVector& LineEnd,
                                          float ArrowSize, const FColor& Color, bool bPersistentLines = false,
                                          float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
ENGINE_API void DrawDebugBox(const UWorld* InWorld, const FVector& Center, const FVector& Extent, const FColor& Color,
                             bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0,
                             float Thickness = 0.f);
// The rotation comes before the colour, so the fourth argument's type picks the overload.
ENGINE_API void DrawDebugBox(const UWorld* InWorld, const FVector& Center, const FVector& Extent,
                             const FQuat& Rotation, const FColor& Color, bool bPersistentLines = false,
                             float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
// FDebugDrawRecord has no field for Segments; a sphere is described there by its centre and
// radius.
ENGINE_API void DrawDebugSphere(const UWorld* InWorld, const FVector& Center, float Radius, int32 Segments,
                                const FColor& Color, bool bPersistentLines = false, float LifeTime = -1.f,
                                uint8 DepthPriority = 0, float Thickness = 0.f);
// The record's points are the location and the plane's normal; the plane's distance has no field
// of its own.
ENGINE_API void DrawDebugSolidPlane(const UWorld* InWorld, const FPlane& Plane, const FVector& Location, float Size,
                                    const FColor& Color, bool bPersistent = false, float LifeTime = -1.f,
                                    uint8 DepthPriority = 0);
// Drops the world's persistent records.
ENGINE_API void FlushPersistentDebugLines(const UWorld* InWorld);
