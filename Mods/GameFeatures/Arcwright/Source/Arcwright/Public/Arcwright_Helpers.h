#pragma once

#include "CoreMinimal.h"
#include "ArcwrightEnums.h"
#include "ArcwrightHoloParams.h"
#include "Construction/KSConstructionMessage.h"
#include "Hologram/HologramZoopDirections.h"
#include "Templates/SubclassOf.h"

class AKSBuildGun;
class AKSHologram;
class UArcwrightGameInstanceModule;
struct FKSAttachmentPoint;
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

    // Geometry: what kind of hologram this is and how big its pieces are.
    static EArcwrightHologramType GetHologramType(const AKSHologram* Hologram);
    static FArcwrightHoloParams GetHoloParams(AKSHologram* Hologram, UArcwrightGameInstanceModule* GameInstanceModule);

    // Directions (EHologramZoopDirections bits) in which a row may run.
    static uint8 GetDefaultZoopDirections(AKSHologram* Hologram, EArcwrightHologramType HoloType);
    // The static mask without what the game blocks where the hologram stands.
    static uint8 GetRuntimeValidZoopDirections(AKSHologram* Hologram, uint8 StaticMask);
    static void CopyBlockedZoopDirectionMask(AKSHologram* Source, AKSHologram* Dest);
    // The direction's unit vector in the hologram's frame; zero for anything but one direction bit.
    static FVector GetZoopDirectionAsVector(EHologramZoopDirections Direction);
    // Radians between a piece's diagonal and the direction of travel.
    static float GetDiagonalAngle(FArcwrightHoloParams HoloParams, EHologramZoopDirections Direction);
    // The plane through the hologram in which a row in that direction lies.
    static FPlane GetPlaneForZoopDirection(EHologramZoopDirections Direction, const AKSHologram* Hologram);

    // The piece after Previous in a row that turns AngleDegrees per piece about the bend axis; transforms are
    // relative to the hologram, which is the identity.
    static FTransform GetNextCurvedTransform(const FTransform& Previous, FArcwrightHoloParams& HoloParams,
                                             EHologramZoopDirections Direction, float AngleDegrees,
                                             ECurveBendAxis BendAxis);

    // How many pieces the aim asks for: the index of the piece nearest the aim ray (-1 the hologram itself),
    // searched near the current index with some hysteresis, or over the whole row when there is none.
    static ECurveRayTrackStatus GetClosestIndexToRay(const FTransform& HologramTransform, const FVector& RayOrigin,
                                                     const FVector& RayDirection,
                                                     const TArray<FTransform>& PieceTransforms, float StepLength,
                                                     int32 CurrentIndex, int32& OutIndex);
    // The same from a point on the row's plane; draws a line from the point to the chosen piece when given a
    // world.
    static int32 GetClosestIndexToIntersection(FTransform& HologramTransform, float StepLength, const FVector& Point,
                                               const TArray<FTransform>& PieceTransforms, UWorld* World);

    // Flags of the hologram.
    static FKSAttachmentPoint* GetAttachmentPoint(AKSHologram* Hologram);
    static bool GetIsDisabled(AKSHologram* Hologram);
    static bool GetNeedsValidFloor(AKSHologram* Hologram);
    static bool IsSnappedVertically(AKSHologram* Hologram);

    // Debug drawing. A line with a positive lifetime stays that long; otherwise it lasts one frame.
    static void DrawDebugLineBetweenPoints(UWorld* World, const FVector& Start, const FVector& End, FColor Color,
                                           float Thickness, float LifeTime);
    // A 10 by 10 plane at the hologram, facing along the normal, for a second.
    static void DrawDebugPlane(UWorld* World, AKSHologram* Hologram, const FVector& Normal);
};
