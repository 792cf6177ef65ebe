/*
 * Keeps item counts in one stack per item class, found by a linear search. Adding merges into an
 * existing stack, and removing deletes a stack that reaches zero, so a class without a stack
 * counts as 0.
 */
#include "Inventory/KSInventoryComponent.h"

#include "Inventory/KSItemDescriptor.h"

#include <limits>

int32 UKSInventoryComponent::GetNumItems(TSubclassOf<UKSItemDescriptor> ItemClass) const
{
    const int32 Index = FindStack(ItemClass);
    return Index != INDEX_NONE ? Stacks[Index].Amount : 0;
}

bool UKSInventoryComponent::HasItems(const FItemAmount& Items) const
{
    // An amount of 0 is met even when there is no stack.
    return GetNumItems(Items.ItemClass) >= Items.Amount;
}

void UKSInventoryComponent::AddItems(const FItemAmount& Items)
{
    if (Items.ItemClass == nullptr || Items.Amount <= 0)
    {
        return;
    }
    const int32 Index = FindStack(Items.ItemClass);
    if (Index == INDEX_NONE)
    {
        Stacks.Add(Items);
        return;
    }
    // Stacks are unlimited but an int32 is not.
    const int64 Sum = int64(Stacks[Index].Amount) + Items.Amount;
    // Adding 1,000 to 2,147,483,000 stops at 2,147,483,647 instead of wrapping to a negative
    // count.
    Stacks[Index].Amount = int32(FMath::Min(Sum, int64(std::numeric_limits<int32>::max())));
}

void UKSInventoryComponent::RemoveItems(const FItemAmount& Items)
{
    const int32 Index = FindStack(Items.ItemClass);
    if (Index == INDEX_NONE || Items.Amount <= 0)
    {
        return;
    }
    // Taking 8 from a stack of 5 removes the stack, and the caller is not told of the missing 3.
    if (Stacks[Index].Amount <= Items.Amount)
    {
        Stacks.RemoveAt(Index);
        return;
    }
    Stacks[Index].Amount -= Items.Amount;
}

int32 UKSInventoryComponent::FindStack(TSubclassOf<UKSItemDescriptor> ItemClass) const
{
    return Stacks.IndexOfByPredicate([ItemClass](const FItemAmount& Stack) { return Stack.ItemClass == ItemClass; });
}
