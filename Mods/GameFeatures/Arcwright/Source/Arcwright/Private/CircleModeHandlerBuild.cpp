#include "CircleModeHandler.h"

#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightLog.h"
#include "Arcwright_Helpers.h"
#include "Buildables/KSBuildableSubsystem.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSHologram.h"

void UCircleModeHandler::OnPrimaryFire_Implementation()
{
    if (!IsInitialised())
    {
        return;
    }
    // Nothing ticks into the group while it is built.
    GameInstanceModule->PauseModeTickTimer();
    const bool bFinalised = Finalise();
    const bool bConstructed = bFinalised && Construct();
    if (bConstructed)
    {
        Cleanup();
        UpdateCircleTransforms();
    }
    else
    {
        if (!bFinalised)
        {
            ARCWRIGHT_LOG(Error, "Failed to finalise Circle mode.");
        }
        else
        {
            ARCWRIGHT_LOG(Error, "Failed to construct Circle.");
        }
        // Children left on the hologram would be built a second time by the next click.
        Arcwright_Helpers::CleanupHologram(CachedHologram, false);
    }
    GameInstanceModule->ResumeModeTickTimer();
}

bool UCircleModeHandler::Finalise()
{
    if (!CachedHologram->CanConstruct())
    {
        ARCWRIGHT_LOG(Error, "Hologram cannot be constructed.");
        return false;
    }
    if (!Arcwright_Helpers::CanAfford(CachedHologram, PlayerInventory, BuildGun))
    {
        ARCWRIGHT_LOG(Warning, "Cannot afford to build Zoop.");
        return false;
    }
    // Without a mesh the ring shows no piece, and the hologram is built alone, as shown.
    const int32 NumPieces = CachedISM != nullptr ? CachedISM->GetInstanceCount() : 0;
    for (int32 Index = 0; Index < NumPieces; ++Index)
    {
        FTransform Piece;
        CachedISM->GetInstanceTransform(Index, Piece, true);
        // Undoes the mesh offset the preview took away, so each child stands where its piece is shown.
        Piece.AddToTranslation(Piece.GetRotation().RotateVector(HoloParams.HologramISMOffset));
        AKSHologram* const Child = Arcwright_Helpers::SpawnChildHologram(CachedHologram, Piece);
        if (Child == nullptr)
        {
            ARCWRIGHT_LOG(Error, "Failed to spawn child hologram at transform: %s", *Piece.ToString());
            return false;
        }
        if (CachedHologram->GetBlueprintDesigner() != nullptr)
        {
            Child->SetInsideBlueprintDesigner(CachedHologram->GetBlueprintDesigner());
        }
        Child->SetActorLocationAndRotation(Piece.GetTranslation(), Piece.Rotator());
        Child->SetActorHiddenInGame(false);
    }
    return true;
}

bool UCircleModeHandler::Construct()
{
    UWorld* const World = BuildGun->GetWorld();
    AKSBuildableSubsystem* const BuildableSubsystem = AKSBuildableSubsystem::Get(World);
    if (BuildableSubsystem == nullptr)
    {
        ARCWRIGHT_LOG(Error, "BuildableSubsystem is null.");
        return false;
    }
    const FNetConstructionID ConstructionID = BuildableSubsystem->GetNewNetConstructionID();
    switch (World->GetNetMode())
    {
    case NM_Standalone:
    case NM_ListenServer:
    {
        UKSBuildGunStateBuild* const BuildGunStateBuild = Arcwright_Helpers::GetBGSBFromBuildGun(BuildGun);
        if (BuildGunStateBuild == nullptr)
        {
            return false;
        }
        const bool bBuilt = BuildGunStateBuild->InternalConstructHologram(ConstructionID) != nullptr;
        ARCWRIGHT_LOG(Warning, "Should have constructed actor by now in local scenario.");
        // A build state that built nothing (its hologram gone) is no success.
        return bBuilt;
    }
    case NM_DedicatedServer:
        ARCWRIGHT_LOG(Error, "This should not be called on a dedicated server.");
        return false;
    default:
        return Arcwright_Helpers::ConstructOnServer(BuildGun, CachedHologram, ConstructionID);
    }
}
