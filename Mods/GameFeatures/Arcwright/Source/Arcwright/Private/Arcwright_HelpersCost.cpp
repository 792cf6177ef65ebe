/*
 * Decides whether the player can pay for a hologram and shows the answer in its placement
 * material. The build state supplies the cost, and central storage and the player's inventory are
 * counted together against each entry. The first entry that falls short turns the material invalid
 * and ends the check.
 */
#include "Arcwright_Helpers.h"

#include "ArcwrightLog.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Subsystems/KSCentralStorageSubsystem.h"

bool Arcwright_Helpers::CanAfford(AKSHologram* Hologram, UKSInventoryComponent* Inventory, AKSBuildGun* BuildGun)
{
    if (Hologram == nullptr || Inventory == nullptr || BuildGun == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram or Inventory is null.");
        return false;
    }
    // With building free, the answer comes before the cost is looked up, and the material stays as
    // it was.
    if (Inventory->GetNoBuildCost())
    {
        return true;
    }
    const AKSCentralStorageSubsystem* const CentralStorage = AKSCentralStorageSubsystem::Get(Hologram);
    if (CentralStorage == nullptr)
    {
        ARCWRIGHT_LOG(Error, "CentralStorageSubsystem is null.");
        return false;
    }
    const UKSBuildGunStateBuild* const BuildGunStateBuild = GetBGSBFromBuildGun(BuildGun);
    if (BuildGunStateBuild == nullptr)
    {
        ARCWRIGHT_LOG(Error, "BuildGunStateBuild is null.");
        return false;
    }
    // The cost hook has already multiplied this by the number of pieces, so it covers the whole group.
    const TArray<FItemAmount> Cost = BuildGunStateBuild->GetHologramCost();
    // An empty cost counts as affordable, though it is logged as an error; the material is not
    // touched.
    if (Cost.IsEmpty())
    {
        ARCWRIGHT_LOG(Error, "Cost is empty.");
        return true;
    }
    for (const FItemAmount& Entry : Cost)
    {
        // Both stores may hold nearly the largest amount each, which an int32 sum would wrap.
        const int64 Have = int64(CentralStorage->GetNumItemsFromCentralStorage(Entry.ItemClass)) +
                           int64(Inventory->GetNumItems(Entry.ItemClass));
        // An exact match is enough: a cost of 10 with 6 in storage and 4 in the inventory passes.
        if (Have < Entry.Amount)
        {
            Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
            return false;
        }
    }
    Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Valid);
    return true;
}
