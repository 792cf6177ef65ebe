#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSAttachmentPoint.h"
#include "Hologram/KSHologram.h"

#include "KSBuildableHologram.generated.h"

class AKSBuildable;
class UInstancedStaticMeshComponent;
class UStaticMesh;
class UStaticMeshComponent;

// The hologram of a building: what the build gun places in the world.
UCLASS()
class KESTROVA_API AKSBuildableHologram : public AKSHologram
{
    GENERATED_BODY()

public:
    // Aimed at a foundation, the hologram stands on it as the floor snap puts it; elsewhere it follows the aim.
    virtual void SetHologramLocationAndRotation(const FHitResult& HitResult) override;

    // For each mesh component of the building, the instanced mesh that shows copies of it, as a row of the
    // building previews beside the hologram.
    UPROPERTY()
    TMap<TObjectPtr<UStaticMeshComponent>, TObjectPtr<UInstancedStaticMeshComponent>> InstancedMeshes;

    // Host API: a mesh component of the building at that place within the hologram, with its instanced mesh;
    // returns the instanced mesh. Content builds these from the building's meshes.
    UInstancedStaticMeshComponent* AddBuildingMesh(UStaticMesh* Mesh, const FTransform& RelativeTransform);

    // EHologramZoopDirections bits in which the game lets no row leave the hologram where it stands now.
    UPROPERTY()
    uint8 BlockedZoopDirectionMask = 0;

    // The building must stand on a valid floor.
    UPROPERTY(EditDefaultsOnly, Category = "Hologram")
    bool bNeedsValidFloor = true;

    // Where the building connects to others, and the one the last snap joined, if any.
    UPROPERTY()
    TArray<FKSAttachmentPoint> AttachmentPoints;

    FKSAttachmentPoint* SnappedAttachmentPoint = nullptr;

protected:
    // A patch point, so mods can hook it: where the hologram stands on the floor, from where it is aimed and how
    // it is turned. The game turns it in whole snap steps of world yaw and keeps its pitch and roll; a floor
    // whose yaw is not such a step is not followed.
    void SnapToFloor(AKSBuildable* Floor, FVector& Location, FRotator& Rotation);

private:
    void SnapToFloor_Game(AKSBuildable* Floor, FVector& Location, FRotator& Rotation);
};
