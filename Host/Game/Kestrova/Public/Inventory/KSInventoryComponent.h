#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Inventory/ItemAmount.h"

#include "KSInventoryComponent.generated.h"

// Items held by a player or a building, one stack per kind of item and no limit on a stack.
UCLASS()
class KESTROVA_API UKSInventoryComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    int32 GetNumItems(TSubclassOf<UKSItemDescriptor> ItemClass) const;
    bool HasItems(const FItemAmount& Items) const;
    bool IsEmpty() const { return Stacks.IsEmpty(); }

    // The game's no-build-cost setting, as the inventory of the player who builds reports it: building then
    // takes nothing.
    bool GetNoBuildCost() const { return bNoBuildCost; }
    // Host API: the session's setting.
    void SetNoBuildCost(bool bInNoBuildCost) { bNoBuildCost = bInNoBuildCost; }

    // A non-positive amount changes nothing.
    void AddItems(const FItemAmount& Items);
    // Takes what there is, up to the amount.
    void RemoveItems(const FItemAmount& Items);

private:
    int32 FindStack(TSubclassOf<UKSItemDescriptor> ItemClass) const;

    UPROPERTY()
    TArray<FItemAmount> Stacks;

    bool bNoBuildCost = false;
};
