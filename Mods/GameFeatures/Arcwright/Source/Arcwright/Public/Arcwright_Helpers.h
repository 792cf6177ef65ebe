#pragma once

#include "CoreMinimal.h"
#include "ArcwrightHoloParams.h"
#include "Construction/KSConstructionMessage.h"
#include "Hologram/HologramZoopDirections.h"
#include "Templates/SubclassOf.h"

class AKSBuildGun;
class AKSHologram;
class UInstancedStaticMeshComponent;
class UKSBuildGunStateBuild;
class UKSConstructDisqualifier;
class UKSInventoryComponent;
class UWorld;

// Stateless helpers of the mode handlers and hooks. Each logs the link it finds missing and returns a neutral
// value.
class ARCWRIGHT_API Arcwright_Helpers
{
public:
    // Getters: from a build gun or a hologram to what the handlers work with.
    static UKSBuildGunStateBuild* GetBGSBFromBuildGun(AKSBuildGun* BuildGun);
    static AKSHologram* GetHoloFromBuildGun(AKSBuildGun* BuildGun);
    // The build gun of the player character who holds the hologram.
    static AKSBuildGun* GetBuildGunFromHolo(const AKSHologram* Hologram);
    static UKSInventoryComponent* GetPlayerInventoryFromHolo(AKSHologram* Hologram);

    // Preview: the pieces of a group are instances on the instanced meshes the hologram already owns, so they
    // cost no actors until the player builds them.
    // The first instanced mesh of the hologram that has a mesh.
    static UInstancedStaticMeshComponent* GetISMFromHolo(AKSHologram* Hologram);
    // The centre of the preview mesh's bounds in X and Y, with the given Z.
    static FVector GetHologramISMOffset(AKSHologram* Hologram, EArcwrightHologramType HoloType, float Z);
    // One piece at its world transform on every instanced mesh of the hologram, each mesh at its place within
    // the hologram; returns how many meshes got an instance.
    static int32 AddZoopInstanceToAllISMs(AKSHologram* Hologram, const FTransform& PieceWorldTransform);
    static void ClearAllZoopISMs(AKSHologram* Hologram);
    // A wall in an up or down row turns about half its height above its origin.
    static void ApplyConstructionOffset(FTransform& Transform, FArcwrightHoloParams HoloParams,
                                        EHologramZoopDirections Direction);
    static FTransform ApplyISMOffset(const FTransform& Transform, const FArcwrightHoloParams& HoloParams);
    // The world transform of a preview instance for a piece given relative to Outer.
    static FTransform MakeISMTransform(const FTransform& PieceTransform, const FTransform& OuterTransform,
                                       const FArcwrightHoloParams& HoloParams, EHologramZoopDirections Direction);
    static bool AddZoopToISM(UInstancedStaticMeshComponent* ISM, TArray<FTransform>& InstanceHologramTransforms,
                             int32 Index, FArcwrightHoloParams HoloParams, bool bWorldSpace);
    static bool AddWorldZoopToISM(UInstancedStaticMeshComponent* ISM, TArray<FTransform>& InstanceHologramTransforms,
                                  int32 Index, FArcwrightHoloParams HoloParams, EHologramZoopDirections Direction,
                                  FTransform WorldTransform);
    // Every instance's world transform, in index order.
    static bool GetAllInstanceTransforms(UInstancedStaticMeshComponent* ISM, TArray<FTransform>& OutTransforms);
    static void LogMeshInfo(UInstancedStaticMeshComponent* ISM);

    // Whether the player can pay the build state's cost from inventory and central storage together; shows the
    // hologram valid or invalid accordingly.
    static bool CanAfford(AKSHologram* Hologram, UKSInventoryComponent* Inventory, AKSBuildGun* BuildGun);

    // Construction: child holograms at a piece's location (the caller turns them), a stand-alone hologram of
    // the same recipe, and building the group locally or through the server.
    static AKSHologram* SpawnChildHologram(AKSHologram* ParentHologram, const FTransform& Transform);
    static AKSHologram* SpawnHologram(AKSHologram* ReferenceHologram, const FTransform& Transform);
    static bool ConstructOnServer(AKSBuildGun* BuildGun, AKSHologram* Hologram, FNetConstructionID ConstructionID);
    static void ServerConstruct(AKSBuildGun* BuildGun);

    // Destroys the hologram's children, and the hologram too when asked.
    static bool CleanupHologram(AKSHologram* Hologram, bool bDestroySelf);
    static void AddConstructDisqualifier(AKSHologram* Hologram, TSubclassOf<UKSConstructDisqualifier> Disqualifier);
    static TArray<TSubclassOf<UKSConstructDisqualifier>> GetConstructDisqualifiers(const AKSHologram* Hologram);
    static void ResetConstructDisqualifiers(AKSHologram* Hologram);

    // Debug drawing. A line with a positive lifetime stays that long; otherwise it lasts one frame.
    static void DrawDebugLineBetweenPoints(UWorld* World, const FVector& Start, const FVector& End, FColor Color,
                                           float Thickness, float LifeTime);
    // A 10 by 10 plane at the hologram, facing along the normal, for a second.
    static void DrawDebugPlane(UWorld* World, AKSHologram* Hologram, const FVector& Normal);
};
