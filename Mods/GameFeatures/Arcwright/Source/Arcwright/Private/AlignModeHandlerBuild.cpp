#include "AlignModeHandler.h"

#include "ArcwrightLog.h"
#include "Arcwright_Helpers.h"
#include "Buildables/KSBuildableSubsystem.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Construction/KSConstructDisqualifiers.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSHologram.h"

namespace
{
    // A child of the target at the piece's place, turned as the piece and shown.
    AKSHologram* SpawnPiece(AKSHologram* Target, const FTransform& Piece)
    {
        AKSHologram* const Child = Arcwright_Helpers::SpawnChildHologram(Target, Piece);
        if (Child == nullptr)
        {
            return nullptr;
        }
        if (Target->GetBlueprintDesigner() != nullptr)
        {
            Child->SetInsideBlueprintDesigner(Target->GetBlueprintDesigner());
        }
        Child->SetActorLocationAndRotation(Piece.GetTranslation(), Piece.GetRotation().Rotator());
        Child->SetActorHiddenInGame(false);
        return Child;
    }
}

void UAlignModeHandler::ApplyPlacementFeedback()
{
    if (!bPrimaryFireClicked || CachedHologram == nullptr)
    {
        return;
    }
    TSubclassOf<UKSConstructDisqualifier> Disqualifier = UKSCDInvalidPlacement::StaticClass();
    if (bSplineValid)
    {
        // CanAfford shows the target valid or invalid itself.
        if (PlayerInventory == nullptr || Arcwright_Helpers::CanAfford(CachedHologram, PlayerInventory, BuildGun))
        {
            if (CachedInitialHologram != nullptr)
            {
                CachedInitialHologram->SetPlacementMaterialState(EKSHologramMaterialState::Valid);
            }
            return;
        }
        Disqualifier = UKSCDUnaffordable::StaticClass();
    }
    Arcwright_Helpers::AddConstructDisqualifier(CachedHologram, Disqualifier);
    CachedHologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
    if (CachedInitialHologram != nullptr)
    {
        CachedInitialHologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
    }
}

bool UAlignModeHandler::Finalise()
{
    if (CachedHologram == nullptr || CachedInitialHologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Finalise: holograms are null.");
        return false;
    }
    if (!bSplineValid)
    {
        ARCWRIGHT_LOG(Warning, "Finalise: spline solution invalid — refusing to construct.");
        return false;
    }
    if (!CachedHologram->CanConstruct())
    {
        ARCWRIGHT_LOG(Warning, "Finalise: target hologram cannot be constructed.");
        return false;
    }
    if (!Arcwright_Helpers::CanAfford(CachedHologram, PlayerInventory, BuildGun))
    {
        ARCWRIGHT_LOG(Warning, "Finalise: cannot afford to build.");
        return false;
    }
    // What is built is exactly what was last shown: the pieces come from the preview's instances.
    const int32 NumPieces = SplinePreviewISM != nullptr ? SplinePreviewISM->GetInstanceCount() : 0;
    for (int32 Index = 0; Index < NumPieces; ++Index)
    {
        FTransform Piece;
        SplinePreviewISM->GetInstanceTransform(Index, Piece, true);
        Piece.SetTranslation(Piece.GetTranslation() + Piece.GetRotation().RotateVector(HoloParams.HologramISMOffset));
        if (SpawnPiece(CachedHologram, Piece) == nullptr)
        {
            ARCWRIGHT_LOG(Error, "Finalise: failed to spawn bridge tile child %d.", Index);
            return false;
        }
    }
    // The anchor itself stays until the group is built, so a failed build leaves it to try again.
    if (SpawnPiece(CachedHologram, CachedInitialHologram->GetActorTransform()) == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Finalise: failed to spawn anchor child hologram.");
        return false;
    }
    return true;
}

bool UAlignModeHandler::Construct()
{
    UWorld* const World = BuildGun != nullptr ? BuildGun->GetWorld() : nullptr;
    AKSBuildableSubsystem* const BuildableSubsystem = AKSBuildableSubsystem::Get(World);
    if (BuildableSubsystem == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Construct: BuildableSubsystem is null.");
        return false;
    }
    const FNetConstructionID ConstructionID = BuildableSubsystem->GetNewNetConstructionID();
    switch (World->GetNetMode())
    {
    case NM_Standalone:
    case NM_ListenServer:
    {
        // The world came from the gun, so the gun is there.
        UKSBuildGunStateBuild* const BuildGunStateBuild = Cast<UKSBuildGunStateBuild>(BuildGun->GetBuildState());
        if (ARCWRIGHT_IS_NULL(BuildGunStateBuild))
        {
            return false;
        }
        if (BuildGunStateBuild->InternalConstructHologram(ConstructionID) == nullptr)
        {
            ARCWRIGHT_LOG(Error, "Construct: the build state constructed nothing.");
            return false;
        }
        return true;
    }
    case NM_DedicatedServer:
        ARCWRIGHT_LOG(Error, "Construct: should not be called on dedicated server.");
        return false;
    default:
        return Arcwright_Helpers::ConstructOnServer(BuildGun, CachedHologram, ConstructionID);
    }
}
