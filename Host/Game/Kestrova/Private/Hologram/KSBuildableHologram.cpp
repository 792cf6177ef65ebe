/*
 * Places a hologram on a foundation with its yaw rounded to the snap step, and leaves hits on
 * anything else to the parent class. It also adds the meshes that show the building, each as a
 * plain component paired with an instanced one.
 */
#include "Hologram/KSBuildableHologram.h"

#include "Buildables/KSBuildableFoundation.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/HitResult.h"
#include "Patching/PatchPoint.h"

void AKSBuildableHologram::SetHologramLocationAndRotation(const FHitResult& HitResult)
{
    AKSBuildableFoundation* const Floor = Cast<AKSBuildableFoundation>(HitResult.GetActor());
    if (Floor == nullptr)
    {
        Super::SetHologramLocationAndRotation(HitResult);
        return;
    }
    FVector Location = HitResult.Location;
    FRotator Rotation = GetActorRotation();
    // Location and Rotation go in by reference, so the actor moves only once, after the snap has
    // adjusted them.
    SnapToFloor(Floor, Location, Rotation);
    SetActorLocationAndRotation(Location, Rotation);
}

void AKSBuildableHologram::SnapToFloor(AKSBuildable* Floor, FVector& Location, FRotator& Rotation)
{
    PATCH_POINT(AKSBuildableHologram, SnapToFloor, Floor, Location, Rotation);
}

void AKSBuildableHologram::SnapToFloor_Game(AKSBuildable* Floor, FVector& Location, FRotator& Rotation)
{
    (void)Floor;
    (void)Location;
    const int32 Step = GetSnapAngleStep();
    // A step of 0 or less leaves the yaw free and avoids a division by zero.
    if (Step > 0)
    {
        // With a step of 45, a yaw of 100 gives 2.22, which rounds to 2 and so to 90.
        Rotation.Yaw = FMath::RoundToDouble(Rotation.Yaw / Step) * Step;
    }
}

// Only the plain component takes RelativeTransform. The instanced one is returned without
// instances, for the caller to fill, and InstancedMeshes finds it again by its plain partner.
UInstancedStaticMeshComponent* AKSBuildableHologram::AddBuildingMesh(UStaticMesh* Mesh,
                                                                     const FTransform& RelativeTransform)
{
    UStaticMeshComponent* const MeshComponent = NewObject<UStaticMeshComponent>(this);
    MeshComponent->SetStaticMesh(Mesh);
    MeshComponent->SetupAttachment(GetRootComponent());
    MeshComponent->SetRelativeTransform(RelativeTransform);
    MeshComponent->RegisterComponent();
    // The instances live in the hologram's frame, so the instanced mesh sits at the hologram's root.
    UInstancedStaticMeshComponent* const Instances = NewObject<UInstancedStaticMeshComponent>(this);
    Instances->SetStaticMesh(Mesh);
    Instances->SetupAttachment(GetRootComponent());
    Instances->RegisterComponent();
    InstancedMeshes.Add(MeshComponent, Instances);
    return Instances;
}
