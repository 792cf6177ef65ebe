/*
 * Moves the build gun's hologram with the player's aim and turns it into buildings. Many entry
 * points only go through a patch point, with the game's own bodies in the methods ending in _Game.
 * A tick places an unlocked hologram, by snapping if it can and freely otherwise, and a release
 * input then spawns the buildings if the hologram allows it. Hologram is the state they share, and
 * it may be null between builds.
 */
#include "Equipment/KSBuildGunStateBuild.h"

#include "Buildables/KSBuildable.h"
#include "Crafting/KSRecipe.h"
#include "Engine/HitResult.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSHologram.h"
#include "Patching/PatchPoint.h"

void UKSBuildGunStateBuild::EndState_Implementation()
{
    PATCH_POINT(UKSBuildGunStateBuild, EndState_Implementation);
}

void UKSBuildGunStateBuild::TickState_Implementation(float DeltaTime)
{
    PATCH_POINT(UKSBuildGunStateBuild, TickState_Implementation, DeltaTime);
}

void UKSBuildGunStateBuild::PrimaryFire_Implementation()
{
    PATCH_POINT(UKSBuildGunStateBuild, PrimaryFire_Implementation);
}

void UKSBuildGunStateBuild::PrimaryFireRelease_Implementation()
{
    PATCH_POINT(UKSBuildGunStateBuild, PrimaryFireRelease_Implementation);
}

void UKSBuildGunStateBuild::SecondaryFire_Implementation()
{
    PATCH_POINT(UKSBuildGunStateBuild, SecondaryFire_Implementation);
}

TArray<FItemAmount> UKSBuildGunStateBuild::GetHologramCost() const
{
    PATCH_POINT(UKSBuildGunStateBuild, GetHologramCost);
}

void UKSBuildGunStateBuild::OnActiveInputChanged(EInputDeviceType InputDeviceType)
{
    PATCH_POINT(UKSBuildGunStateBuild, OnActiveInputChanged, InputDeviceType);
}

void UKSBuildGunStateBuild::ResetHologram()
{
    // Unlocking lets the next tick move the hologram again, and the Valid state replaces an
    // Invalid one, which would make CanConstruct refuse.
    if (Hologram != nullptr)
    {
        Hologram->SetHologramLocked(false);
        Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Valid);
    }
}

UPackageMap* UKSBuildGunStateBuild::FindPackageMapForPlayerController(APlayerController* PlayerController)
{
    const UNetConnection* const Connection =
        PlayerController != nullptr ? PlayerController->GetNetConnection() : nullptr;
    return Connection != nullptr ? Connection->PackageMap.Get() : nullptr;
}

AActor* UKSBuildGunStateBuild::InternalConstructHologram(FNetConstructionID ConstructionID)
{
    (void)ConstructionID;
    UWorld* const World = Hologram != nullptr ? Hologram->GetWorld() : nullptr;
    if (World == nullptr)
    {
        return nullptr;
    }
    // The root hologram goes in with its direct children, so one pass spawns the buildings for all
    // of them.
    TArray<AKSHologram*> Pieces = {Hologram.Get()};
    for (AKSHologram* const Child : Hologram->Children)
    {
        if (Child != nullptr)
        {
            Pieces.Add(Child);
        }
    }
    AKSBuildable* First = nullptr;
    for (const AKSHologram* const Piece : Pieces)
    {
        const UKSRecipe* const Defaults = Piece->GetRecipe().GetDefaultObject();
        // A piece whose recipe names no building is skipped, and the others are still built.
        if (Defaults == nullptr || Defaults->BuildableClass == nullptr)
        {
            continue;
        }
        AKSBuildable* const Building =
            World->SpawnActor<AKSBuildable>(Defaults->BuildableClass, Piece->GetActorTransform());
        if (Building != nullptr)
        {
            ConstructedBuildings.Add(Building);
            // Only the root's building is returned, so the result can be null even though children
            // were built.
            First = Piece == Hologram ? Building : First;
        }
    }
    return First;
}

void UKSBuildGunStateBuild::InternalExecuteDuBuildStepInput(bool bIsInputFromARelease)
{
    // A press builds nothing here; construction waits for the release.
    if (bIsInputFromARelease && Hologram != nullptr && Hologram->CanConstruct())
    {
        FNetConstructionID ConstructionID;
        // Counted up before use, so after a last ID of 4 this construction gets 5.
        ConstructionID.ID = ++LastLocalConstructionID;
        InternalConstructHologram(ConstructionID);
    }
}

void UKSBuildGunStateBuild::Server_ConstructHologram_Implementation(FNetConstructionID ConstructionID,
                                                                    const FConstructHologramMessage& Message)
{
    (void)ConstructionID;
    ReceivedConstructMessages.Add(Message);
}

void UKSBuildGunStateBuild::EndState_Implementation_Game()
{
    if (Hologram != nullptr)
    {
        Hologram->Destroy();
        // Cleared so that later ticks and cost queries see no hologram instead of a destroyed one.
        Hologram = nullptr;
    }
}

void UKSBuildGunStateBuild::TickState_Implementation_Game(float DeltaTime)
{
    (void)DeltaTime;
    const AKSBuildGun* const BuildGun = GetBuildGun();
    // A locked hologram keeps its place wherever the player aims.
    if (Hologram == nullptr || BuildGun == nullptr || Hologram->IsHologramLocked())
    {
        return;
    }
    const FHitResult& HitResult = BuildGun->GetHitResult();
    // TrySnapToActor moves the hologram itself when it succeeds, so placing it freely afterwards
    // would undo the snap. An invalid hit leaves the hologram where it was.
    if (Hologram->IsValidHitResult(HitResult) && !Hologram->TrySnapToActor(HitResult))
    {
        Hologram->SetHologramLocationAndRotation(HitResult);
    }
}

TArray<FItemAmount> UKSBuildGunStateBuild::GetHologramCost_Game() const
{
    return Hologram != nullptr ? Hologram->GetCost() : TArray<FItemAmount>();
}

void UKSBuildGunStateBuild::OnActiveInputChanged_Game(EInputDeviceType InputDeviceType)
{
    ActiveInputDevice = InputDeviceType;
}
