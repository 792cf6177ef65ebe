/*
 * Draws temporary debug shapes into a world: single lines through the engine's line batchers, and
 * a plane as a short-lived actor with a mesh. DrawDebugPlane builds a rotation whose Z axis is the
 * given normal, places the mesh at the hologram, and leaves a timer to destroy the actor after one
 * second.
 */
#include "Arcwright_Helpers.h"

#include "ArcwrightLog.h"
#include "Components/LineBatchComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Hologram/KSHologram.h"
#include "Math/Matrix.h"
#include "TimerManager.h"
#include "UObject/WeakObjectPtrTemplates.h"

void Arcwright_Helpers::DrawDebugLineBetweenPoints(UWorld* World, const FVector& Start, const FVector& End,
                                                   FColor Color, float Thickness, float LifeTime)
{
    if (World == nullptr)
    {
        return;
    }
    // The ordinary batcher is cleared each frame, so a line with a lifetime has to go to the
    // persistent one to last that long.
    ULineBatchComponent* const LineBatcher = World->GetLineBatcher(
        LifeTime > 0.0f ? UWorld::ELineBatcherType::WorldPersistent : UWorld::ELineBatcherType::World);
    if (LineBatcher != nullptr)
    {
        LineBatcher->DrawLine(Start, End, FLinearColor::FromSRGBColor(Color), 0, Thickness, LifeTime, 0);
    }
}

void Arcwright_Helpers::DrawDebugPlane(UWorld* World, AKSHologram* Hologram, const FVector& Normal)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "DrawPlane called with a null Hologram pointer.");
        return;
    }
    UStaticMesh* const PlaneMesh =
        Cast<UStaticMesh>(StaticLoadObject(UStaticMesh::StaticClass(), nullptr, TEXT("/Engine/BasicShapes/Plane")));
    if (PlaneMesh == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Failed to load PlaneMesh.");
        return;
    }
    // A null world ends up in the same error branch as a failed spawn, so World can be used freely
    // further down.
    AActor* const DebugPlaneActor = World != nullptr ? World->SpawnActor<AActor>() : nullptr;
    if (DebugPlaneActor == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Failed to spawn DebugPlaneActor.");
        return;
    }
    UStaticMeshComponent* const MeshComponent = NewObject<UStaticMeshComponent>(DebugPlaneActor);
    if (MeshComponent == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Failed to create MeshComponent.");
        return;
    }
    MeshComponent->SetStaticMesh(PlaneMesh);
    // A plain AActor has no root component of its own, so the mesh becomes the root and carries
    // the actor's transform.
    DebugPlaneActor->SetRootComponent(MeshComponent);

    const FVector ZAxis = Normal.GetSafeNormal();
    FVector XAxis = FVector::CrossProduct(FVector::UpVector, ZAxis);
    // The cross product vanishes when the normal points straight up or down, so a fixed axis steps
    // in. For normal (0, 0, 1), X becomes (0, 1, 0) and Y becomes (-1, 0, 0).
    XAxis = XAxis.IsNearlyZero(1e-4) ? FVector::RightVector : XAxis.GetSafeNormal();
    const FVector YAxis = FVector::CrossProduct(ZAxis, XAxis).GetSafeNormal();
    const FQuat Rotation = FMatrix(XAxis, YAxis, ZAxis, FVector::ZeroVector).ToQuat();
    MeshComponent->SetWorldTransform(FTransform(Rotation, Hologram->GetActorLocation(), FVector(10.0, 10.0, 1.0)));
    MeshComponent->RegisterComponent();

    FTimerHandle Handle;
    // The actor may be gone before the timer fires, for instance with its level, and the weak
    // pointer then reads as invalid instead of dangling.
    const TWeakObjectPtr<AActor> WeakActor = DebugPlaneActor;
    World->GetTimerManager().SetTimer(
        Handle,
        [WeakActor] {
            if (WeakActor.IsValid())
            {
                WeakActor->Destroy();
            }
        },
        1.0f, false);
}
