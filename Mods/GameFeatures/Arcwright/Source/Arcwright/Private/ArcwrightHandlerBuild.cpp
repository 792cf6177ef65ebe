/*
 * Shared steps with which mode handlers check, place and construct a group of holograms.
 * CanBuildGroup is the check beforehand, GetShownPiece and SpawnPieceChild turn preview instances
 * into child holograms, and BuildGroup runs the caller's finalising and constructing steps in
 * order. Construct picks the local or the server route by net mode.
 */
#include "ArcwrightHandlerBuild.h"

#include "ArcwrightLog.h"
#include "Arcwright_Helpers.h"
#include "ArcwrightHoloParams.h"
#include "Buildables/KSBuildableSubsystem.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSHologram.h"

bool ArcwrightHandlerBuild::BuildGroup(AKSHologram* Hologram, TFunctionRef<bool()> Finalise,
                                       TFunctionRef<bool()> Construct, const TCHAR* FinaliseFailed,
                                       const TCHAR* ConstructFailed)
{
    // Construct runs only after Finalise has succeeded, and the flag is kept so that the log names
    // the step that failed.
    const bool bFinalised = Finalise();
    if (bFinalised && Construct())
    {
        return true;
    }
    if (!bFinalised)
    {
        ARCWRIGHT_LOG(Error, "%s", FinaliseFailed);
    }
    else
    {
        ARCWRIGHT_LOG(Error, "%s", ConstructFailed);
    }
    // Both kinds of failure clean up the hologram; success returns before this.
    Arcwright_Helpers::CleanupHologram(Hologram, false);
    return false;
}

bool ArcwrightHandlerBuild::CanBuildGroup(AKSHologram* Hologram, UKSInventoryComponent* Inventory,
                                          AKSBuildGun* BuildGun)
{
    // The hologram's own check comes first, so the cost is not looked at for a group that could
    // not be placed anyway.
    if (!Hologram->CanConstruct())
    {
        ARCWRIGHT_LOG(Error, "Hologram cannot be constructed.");
        return false;
    }
    if (!Arcwright_Helpers::CanAfford(Hologram, Inventory, BuildGun))
    {
        ARCWRIGHT_LOG(Warning, "Cannot afford to build Zoop.");
        return false;
    }
    return true;
}

FTransform ArcwrightHandlerBuild::GetShownPiece(const UInstancedStaticMeshComponent* ISM, int32 Index,
                                               const FArcwrightHoloParams& Params)
{
    FTransform Piece;
    ISM->GetInstanceTransform(Index, Piece, true);
    // The instance is read in world space, so the offset must be turned with the piece: an offset
    // of (100, 0, 0) on a piece yawed by 90 degrees moves it by (0, 100, 0). Index must name an
    // existing instance.
    Piece.AddToTranslation(Piece.GetRotation().RotateVector(Params.HologramISMOffset));
    return Piece;
}

AKSHologram* ArcwrightHandlerBuild::SpawnPieceChild(AKSHologram* Parent, const FTransform& Piece)
{
    AKSHologram* const Child = Arcwright_Helpers::SpawnChildHologram(Parent, Piece);
    if (Child == nullptr)
    {
        return nullptr;
    }
    // A child of a hologram inside a blueprint designer is assigned to the same designer.
    if (AKSBuildableBlueprintDesigner* const Designer = Parent->GetBlueprintDesigner())
    {
        Child->SetInsideBlueprintDesigner(Designer);
    }
    Child->SetActorLocationAndRotation(Piece.GetTranslation(), Piece.Rotator());
    Child->SetActorHiddenInGame(false);
    return Child;
}

bool ArcwrightHandlerBuild::Construct(AKSBuildGun* BuildGun, AKSHologram* Hologram, const UWorld* NetWorld,
                                      const FArcwrightConstructTexts& Texts)
{
    AKSBuildableSubsystem* const BuildableSubsystem = AKSBuildableSubsystem::Get(BuildGun);
    if (BuildableSubsystem == nullptr)
    {
        ARCWRIGHT_LOG(Error, "%s", Texts.NoSubsystem);
        return false;
    }
    // Both routes need an ID, so it is drawn before the net mode is looked at.
    const FNetConstructionID ConstructionID = BuildableSubsystem->GetNewNetConstructionID();
    // Without a world the local route is taken, as in a standalone game.
    switch (NetWorld != nullptr ? NetWorld->GetNetMode() : NM_Standalone)
    {
    case NM_Standalone:
    case NM_ListenServer:
    {
        UKSBuildGunStateBuild* const BuildGunStateBuild = Arcwright_Helpers::GetBGSBFromBuildGun(BuildGun);
        if (BuildGunStateBuild == nullptr)
        {
            return false;
        }
        // Nothing built is a failure: the player keeps the group and may try again.
        if (BuildGunStateBuild->InternalConstructHologram(ConstructionID) == nullptr)
        {
            // BuiltNothing and BuiltLocally may be null to log nothing; the other two texts are
            // logged unchecked and must be set.
            if (Texts.BuiltNothing != nullptr)
            {
                ARCWRIGHT_LOG(Error, "%s", Texts.BuiltNothing);
            }
            return false;
        }
        if (Texts.BuiltLocally != nullptr)
        {
            ARCWRIGHT_LOG(Warning, "%s", Texts.BuiltLocally);
        }
        return true;
    }
    case NM_DedicatedServer:
        ARCWRIGHT_LOG(Error, "%s", Texts.OnDedicatedServer);
        return false;
    default:
        // What remains is a client, which passes the hologram and the ID on for the server to
        // build.
        return Arcwright_Helpers::ConstructOnServer(BuildGun, Hologram, ConstructionID);
    }
}
