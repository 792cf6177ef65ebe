#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Inventory/ItemAmount.h"

#include "KSCentralStorageSubsystem.generated.h"

class UKSInventoryComponent;

// The world's shared storage, whose items players may build with from anywhere.
UCLASS()
class KESTROVA_API AKSCentralStorageSubsystem : public AActor
{
    GENERATED_BODY()

public:
    AKSCentralStorageSubsystem();

    // The world's storage; null when the world has none.
    static AKSCentralStorageSubsystem* Get(const UObject* WorldContext);

    int32 GetNumItemsFromCentralStorage(TSubclassOf<UKSItemDescriptor> ItemClass) const;

    // Host API: what the storage holds.
    UKSInventoryComponent* GetStorage() const { return Storage; }

private:
    UPROPERTY()
    TObjectPtr<UKSInventoryComponent> Storage;
};
