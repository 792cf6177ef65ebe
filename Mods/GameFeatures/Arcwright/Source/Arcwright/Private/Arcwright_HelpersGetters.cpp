/*
 * Walks between a build gun, its build state, its hologram and the player, in both directions.
 * GetHoloFromBuildGun goes through GetBGSBFromBuildGun, while the two functions that start from a
 * hologram reach the player through its construction instigator. Each link is tested before the
 * next is followed, so a broken chain gives null rather than a crash, and callers have to check
 * the result.
 */
#include "Arcwright_Helpers.h"

#include "ArcwrightLog.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "GameFramework/Pawn.h"
#include "Hologram/KSHologram.h"
#include "Player/KSCharacterPlayer.h"

UKSBuildGunStateBuild* Arcwright_Helpers::GetBGSBFromBuildGun(AKSBuildGun* BuildGun)
{
    if (ARCWRIGHT_IS_NULL(BuildGun))
    {
        return nullptr;
    }
    // The cast gives null both for a missing build state and for one of another class, so one test
    // covers both.
    UKSBuildGunStateBuild* const BuildGunStateBuild = Cast<UKSBuildGunStateBuild>(BuildGun->GetBuildState());
    if (ARCWRIGHT_IS_NULL(BuildGunStateBuild))
    {
        return nullptr;
    }
    return BuildGunStateBuild;
}

AKSHologram* Arcwright_Helpers::GetHoloFromBuildGun(AKSBuildGun* BuildGun)
{
    // A null gun needs no test here, because the getter already returns null for it.
    const UKSBuildGunStateBuild* const BuildGunStateBuild = GetBGSBFromBuildGun(BuildGun);
    if (BuildGunStateBuild == nullptr)
    {
        return nullptr;
    }
    AKSHologram* const Hologram = BuildGunStateBuild->GetHologram();
    if (ARCWRIGHT_IS_NULL(Hologram))
    {
        return nullptr;
    }
    return Hologram;
}

AKSBuildGun* Arcwright_Helpers::GetBuildGunFromHolo(const AKSHologram* Hologram)
{
    if (ARCWRIGHT_IS_NULL(Hologram))
    {
        return nullptr;
    }
    APawn* const ConstructionInstigator = Hologram->GetConstructionInstigator();
    if (ARCWRIGHT_IS_NULL(ConstructionInstigator))
    {
        return nullptr;
    }
    // The instigator is only known to be a pawn; one that is not a player character has no build
    // gun to offer and ends the walk.
    const AKSCharacterPlayer* const PlayerCharacter = Cast<AKSCharacterPlayer>(ConstructionInstigator);
    if (ARCWRIGHT_IS_NULL(PlayerCharacter))
    {
        return nullptr;
    }
    AKSBuildGun* const BuildGun = PlayerCharacter->GetBuildGun();
    if (ARCWRIGHT_IS_NULL(BuildGun))
    {
        return nullptr;
    }
    return BuildGun;
}

UKSInventoryComponent* Arcwright_Helpers::GetPlayerInventoryFromHolo(AKSHologram* Hologram)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return nullptr;
    }
    APawn* const ConstructionInstigator = Hologram->GetConstructionInstigator();
    if (ConstructionInstigator == nullptr)
    {
        ARCWRIGHT_LOG(Error, "ConstructionInstigator is null.");
        return nullptr;
    }
    const AKSCharacterPlayer* const PlayerCharacter = Cast<AKSCharacterPlayer>(ConstructionInstigator);
    // The instigator was tested above, so a null here means that it is a pawn of another class.
    if (PlayerCharacter == nullptr)
    {
        ARCWRIGHT_LOG(Error, "PlayerCharacter is null.");
        return nullptr;
    }
    UKSInventoryComponent* const Inventory = PlayerCharacter->GetInventory();
    if (Inventory == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Inventory is null.");
        return nullptr;
    }
    return Inventory;
}
