/*
 * Finds the instanced mesh components of a hologram, works out where the preview of a piece has to
 * stand, and adds, reads back or clears preview instances. A piece goes either to the components
 * mapped to the hologram's meshes or to a single component the caller chose, which needs offsets
 * for the mesh and the piece type. Nothing is remembered between calls: the instances live in the
 * components and adding appends to them, so a caller that redraws has to clear first.
 */
#include "Arcwright_Helpers.h"

#include "ArcwrightLog.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Hologram/KSBuildableHologram.h"

// Prefers a component from the InstancedMeshes map and falls back on a search of the hologram's
// components. Both passes skip a component without a static mesh, so a non-null result has one.
UInstancedStaticMeshComponent* Arcwright_Helpers::GetISMFromHolo(AKSHologram* Hologram)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return nullptr;
    }
    const AKSBuildableHologram* const BuildableHologram = Cast<AKSBuildableHologram>(Hologram);
    if (BuildableHologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Failed to cast to AKSBuildableHologram.");
        return nullptr;
    }
    for (const auto& Entry : BuildableHologram->InstancedMeshes)
    {
        if (Entry.Value != nullptr && Entry.Value->GetStaticMesh() != nullptr)
        {
            return Entry.Value;
        }
    }
    TArray<UInstancedStaticMeshComponent*> Components;
    Hologram->GetComponents(Components);
    for (UInstancedStaticMeshComponent* const Component : Components)
    {
        if (Component != nullptr && Component->GetStaticMesh() != nullptr)
        {
            return Component;
        }
    }
    ARCWRIGHT_LOG(Error, "No valid UInstancedStaticMeshComponent found.");
    return nullptr;
}

// Takes the middle of the mesh's bounding box in X and Y and passes Z through. A box from (0,
// -400) to (800, 400) with Z 50 gives (400, 0, 50). On failure the whole vector is zero, Z
// included.
FVector Arcwright_Helpers::GetHologramISMOffset(AKSHologram* Hologram, EArcwrightHologramType HoloType, float Z)
{
    (void)HoloType;
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Cannot get hologram ISM offset: Hologram is null.");
        return FVector::ZeroVector;
    }
    const UInstancedStaticMeshComponent* const ISM = GetISMFromHolo(Hologram);
    if (ISM == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Cannot get hologram ISM offset: ISM is null.");
        return FVector::ZeroVector;
    }
    const UStaticMesh* const StaticMesh = ISM->GetStaticMesh();
    if (StaticMesh == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Cannot get hologram ISM offset: StaticMesh is null.");
        return FVector::ZeroVector;
    }
    const FBox Bounds = StaticMesh->GetBoundingBox();
    return FVector((Bounds.Min.X + Bounds.Max.X) / 2.0, (Bounds.Min.Y + Bounds.Max.Y) / 2.0, Z);
}

// Returns the number of instances added. 0 also covers a hologram that is null or not a buildable
// one.
int32 Arcwright_Helpers::AddZoopInstanceToAllISMs(AKSHologram* Hologram, const FTransform& PieceWorldTransform)
{
    const AKSBuildableHologram* const BuildableHologram = Cast<AKSBuildableHologram>(Hologram);
    if (BuildableHologram == nullptr)
    {
        return 0;
    }
    const USceneComponent* const Root = BuildableHologram->GetRootComponent();
    const FTransform RootWorld = Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
    int32 NumWritten = 0;
    for (const auto& Entry : BuildableHologram->InstancedMeshes)
    {
        const UStaticMeshComponent* const MeshComponent = Entry.Key;
        UInstancedStaticMeshComponent* const ISM = Entry.Value;
        if (MeshComponent == nullptr || ISM == nullptr || ISM->GetStaticMesh() == nullptr)
        {
            continue;
        }
        // The left transform applies first: the mesh's place relative to the root, then the
        // piece's place in the world. A mesh 100 above the root lands at (800, 0, 100) for an
        // unrotated piece at (800, 0, 0).
        const FTransform WithinHologram = MeshComponent->GetComponentTransform().GetRelativeTransform(RootWorld);
        ISM->AddInstance(WithinHologram * PieceWorldTransform, true);
        ++NumWritten;
    }
    return NumWritten;
}

void Arcwright_Helpers::ClearAllZoopISMs(AKSHologram* Hologram)
{
    const AKSBuildableHologram* const BuildableHologram = Cast<AKSBuildableHologram>(Hologram);
    if (BuildableHologram == nullptr)
    {
        return;
    }
    // Reaches the mapped components only; one that GetISMFromHolo found by its fallback search has
    // to be cleared by its holder.
    for (const auto& Entry : BuildableHologram->InstancedMeshes)
    {
        if (Entry.Value != nullptr)
        {
            Entry.Value->ClearInstances();
        }
    }
}

void Arcwright_Helpers::ApplyConstructionOffset(FTransform& Transform, FArcwrightHoloParams HoloParams,
                                                EHologramZoopDirections Direction)
{
    const bool bVertical = Direction == EHologramZoopDirections::Up || Direction == EHologramZoopDirections::Down;
    if (HoloParams.HoloType != EArcwrightHologramType::Wall || !bVertical)
    {
        return;
    }
    // Moves back half the height along the wall's own axis, then up half the height along the
    // parent's Z. The point half way up the wall's axis thus ends half the height above the old
    // translation, whatever the rotation. An upright wall does not move; one of height 400 turned
    // upside down goes up by 200 + 200 = 400.
    const double HalfHeight = HoloParams.Height / 2.0;
    FVector Translation = Transform.GetTranslation() + Transform.GetRotation().RotateVector(FVector(0, 0, -HalfHeight));
    Translation.Z += HalfHeight;
    Transform.SetTranslation(Translation);
}

// The local offset turns with the piece while the base offset is added as it stands. At yaw 90, a
// local (100, 0, 0) and a base (0, 0, 50) move the piece by (0, 100, 50).
FTransform Arcwright_Helpers::ApplyISMOffset(const FTransform& Transform, const FArcwrightHoloParams& HoloParams)
{
    FTransform Result = Transform;
    Result.SetTranslation(Transform.GetTranslation() + Transform.GetRotation().RotateVector(HoloParams.ISMLocalOffset) +
                          HoloParams.ISMBaseOffset);
    return Result;
}

FTransform Arcwright_Helpers::MakeISMTransform(const FTransform& PieceTransform, const FTransform& OuterTransform,
                                               const FArcwrightHoloParams& HoloParams,
                                               EHologramZoopDirections Direction)
{
    FTransform Piece = PieceTransform;
    // Has to come before the composition, because its upward half is measured along the parent's
    // Z, not the world's.
    ApplyConstructionOffset(Piece, HoloParams, Direction);
    FTransform Composed = Piece * OuterTransform;
    // Uses the final rotation, so it has to follow the composition. An offset of (400, 0, 0) at a
    // composed yaw of 90 moves the instance by (0, -400, 0).
    Composed.AddToTranslation(Composed.GetRotation().RotateVector(-HoloParams.HologramISMOffset));
    return Composed;
}

namespace
{
    // Line is the caller's __LINE__, so the log tells which add method was given the bad index.
    bool IsPieceIndex(const TArray<FTransform>& InstanceHologramTransforms, int32 Index, uint32 Line)
    {
        if (InstanceHologramTransforms.IsValidIndex(Index))
        {
            return true;
        }
        UE_LOG(LogArcwright, Error, TEXT("(%u) Invalid index: %d. InstanceHologramTransforms has %d entries."), Line,
               Index, InstanceHologramTransforms.Num());
        return false;
    }
}

bool Arcwright_Helpers::AddZoopToISM(UInstancedStaticMeshComponent* ISM, TArray<FTransform>& InstanceHologramTransforms,
                                     int32 Index, FArcwrightHoloParams HoloParams, bool bWorldSpace)
{
    if (ISM == nullptr || !IsPieceIndex(InstanceHologramTransforms, Index, __LINE__))
    {
        return false;
    }
    ISM->AddInstance(ApplyISMOffset(InstanceHologramTransforms[Index], HoloParams), bWorldSpace);
    return true;
}

bool Arcwright_Helpers::AddWorldZoopToISM(UInstancedStaticMeshComponent* ISM,
                                          TArray<FTransform>& InstanceHologramTransforms, int32 Index,
                                          FArcwrightHoloParams HoloParams, EHologramZoopDirections Direction,
                                          FTransform WorldTransform)
{
    if (ISM == nullptr || !IsPieceIndex(InstanceHologramTransforms, Index, __LINE__))
    {
        return false;
    }
    ISM->AddInstance(MakeISMTransform(InstanceHologramTransforms[Index], WorldTransform, HoloParams, Direction), true);
    return true;
}

bool Arcwright_Helpers::GetAllInstanceTransforms(UInstancedStaticMeshComponent* ISM, TArray<FTransform>& OutTransforms)
{
    // Emptied before the null check, so a failed call leaves no old transforms behind.
    OutTransforms.Empty();
    if (ISM == nullptr)
    {
        ARCWRIGHT_LOG(Error, "ISM is null.");
        return false;
    }
    for (int32 Index = 0; Index < ISM->GetInstanceCount(); ++Index)
    {
        FTransform Transform;
        if (!ISM->GetInstanceTransform(Index, Transform, true))
        {
            ARCWRIGHT_LOG(Warning, "Failed to get transform for instance %d.", Index);
            // A skipped instance does not make the result false, and from there on positions in
            // OutTransforms no longer match instance indices.
            continue;
        }
        OutTransforms.Add(Transform);
    }
    return true;
}

void Arcwright_Helpers::LogMeshInfo(UInstancedStaticMeshComponent* ISM)
{
    if (ISM == nullptr)
    {
        ARCWRIGHT_LOG(Error, "ISM is null.");
        return;
    }
    if (ISM->GetStaticMesh() == nullptr)
    {
        ARCWRIGHT_LOG(Error, "StaticMesh is null on the ISM.");
    }
}
