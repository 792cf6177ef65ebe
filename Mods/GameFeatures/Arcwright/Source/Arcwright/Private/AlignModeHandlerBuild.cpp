#include "AlignModeHandler.h"

#include "ArcwrightHandlerBuild.h"
#include "ArcwrightLog.h"
#include "Arcwright_Helpers.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Construction/KSConstructDisqualifiers.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSHologram.h"

void UAlignModeHandler::ApplyPlacementFeedback()
{
    if (!IsInitialised() || !bPrimaryFireClicked)
    {
        return;
    }
    TSubclassOf<UKSConstructDisqualifier> Disqualifier = UKSCDInvalidPlacement::StaticClass();
    if (bSplineValid)
    {
        // CanAfford shows the target valid or invalid itself.
        if (PlayerInventory == nullptr || Arcwright_Helpers::CanAfford(CachedHologram, PlayerInventory, BuildGun))
        {
            if (IsValid(CachedInitialHologram))
            {
                CachedInitialHologram->SetPlacementMaterialState(EKSHologramMaterialState::Valid);
            }
            return;
        }
        Disqualifier = UKSCDUnaffordable::StaticClass();
    }
    Arcwright_Helpers::AddConstructDisqualifier(CachedHologram, Disqualifier);
    CachedHologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
    if (IsValid(CachedInitialHologram))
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
    // The solver's verdict belongs to this handler and is tested on its own, before the hologram's
    // own check and the cost.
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
        // The instance was drawn with the mesh offset applied, so HoloParams goes along with it to
        // get the piece's transform. The preview must therefore still hold its instances at this
        // point.
        const FTransform Piece = ArcwrightHandlerBuild::GetShownPiece(SplinePreviewISM, Index, HoloParams);
        if (ArcwrightHandlerBuild::SpawnPieceChild(CachedHologram, Piece) == nullptr)
        {
            ARCWRIGHT_LOG(Error, "Finalise: failed to spawn bridge tile child %d.", Index);
            return false;
        }
    }
    // The anchor itself stays until the group is built, so a failed build leaves it to try again.
    if (ArcwrightHandlerBuild::SpawnPieceChild(CachedHologram, CachedInitialHologram->GetActorTransform()) == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Finalise: failed to spawn anchor child hologram.");
        return false;
    }
    return true;
}

bool UAlignModeHandler::Construct()
{
    // The world comes from the gun, so without a gun the world is null too.
    UWorld* const World = BuildGun != nullptr ? BuildGun->GetWorld() : nullptr;
    return ArcwrightHandlerBuild::Construct(
        BuildGun, CachedHologram, World,
        {.NoSubsystem = TEXT("Construct: BuildableSubsystem is null."),
         .OnDedicatedServer = TEXT("Construct: should not be called on dedicated server."),
         .BuiltNothing = TEXT("Construct: the build state constructed nothing.")});
}
