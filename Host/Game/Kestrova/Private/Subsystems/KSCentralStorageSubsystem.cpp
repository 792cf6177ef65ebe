/*
 * Finds the world's central storage actor and counts the items in its inventory.
 */
#include "Subsystems/KSCentralStorageSubsystem.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Inventory/KSInventoryComponent.h"

AKSCentralStorageSubsystem::AKSCentralStorageSubsystem()
{
    Storage = CreateDefaultSubobject<UKSInventoryComponent>(TEXT("Storage"));
}

AKSCentralStorageSubsystem* AKSCentralStorageSubsystem::Get(const UObject* WorldContext)
{
    // The iterator finds nothing in no world.
    TActorIterator<AKSCentralStorageSubsystem> It(WorldContext != nullptr ? WorldContext->GetWorld() : nullptr);
    // The first actor found is taken, and callers must expect null when the world has none.
    return It ? *It : nullptr;
}

int32 AKSCentralStorageSubsystem::GetNumItemsFromCentralStorage(TSubclassOf<UKSItemDescriptor> ItemClass) const
{
    // No inventory counts as an empty one.
    return Storage != nullptr ? Storage->GetNumItems(ItemClass) : 0;
}
