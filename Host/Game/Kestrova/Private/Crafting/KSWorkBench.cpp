/*
 * Turns time spent at a work bench into finished items. TickComponent advances production only
 * while both a recipe and a user are set, and changing either starts progress again from zero.
 * Once progress reaches 1 and the ingredients are there, CraftComplete swaps ingredients for
 * products and the user's player state is told. The three public entry points go through
 * PATCH_POINT, with their bodies in the _Game methods.
 */
#include "Crafting/KSWorkBench.h"

#include "Crafting/KSRecipe.h"
#include "Inventory/KSInventoryComponent.h"
#include "Patching/PatchPoint.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerState.h"

UKSWorkBench::UKSWorkBench()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UKSWorkBench::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (CurrentRecipe != nullptr && WorkBenchUser != nullptr)
    {
        TickProducing(DeltaTime);
    }
}

void UKSWorkBench::SetRecipe(TSubclassOf<UKSRecipe> Recipe) { PATCH_POINT(UKSWorkBench, SetRecipe, Recipe); }
void UKSWorkBench::SetWorkBenchUser(AKSCharacterPlayer* User) { PATCH_POINT(UKSWorkBench, SetWorkBenchUser, User); }
void UKSWorkBench::TickProducing(float DeltaTime) { PATCH_POINT(UKSWorkBench, TickProducing, DeltaTime); }

void UKSWorkBench::SetRecipe_Game(TSubclassOf<UKSRecipe> Recipe)
{
    CurrentRecipe = Recipe;
    CurrentProgress = 0.f;
    // Clearing the recipe leaves the old duration in place; TickComponent does not produce without
    // a recipe.
    if (Recipe != nullptr)
    {
        ProductionDuration = Recipe.GetDefaultObject()->ManualManufacturingDuration;
    }
}

void UKSWorkBench::SetWorkBenchUser_Game(AKSCharacterPlayer* User)
{
    WorkBenchUser = User;
    CurrentProgress = 0.f;
}

void UKSWorkBench::TickProducing_Game(float DeltaTime)
{
    // Progress is a share of one craft: a tick of 0.5 s on a 2 s recipe at factor 1 adds 0.25.
    CurrentProgress += DeltaTime / ProductionDuration * SpeedFactor;
    UKSInventoryComponent* const FromInventory = GetProductionInventory();
    if (CurrentProgress >= 1.f && FromInventory != nullptr && CanProduce(CurrentRecipe, FromInventory))
    {
        CraftComplete();
        // Subtracting 1 instead of resetting keeps the overshoot, so 1.1 leaves 0.1 for the next
        // craft.
        CurrentProgress -= 1.f;
        AKSPlayerState* const PlayerState =
            WorkBenchUser != nullptr ? WorkBenchUser->GetPlayerState<AKSPlayerState>() : nullptr;
        if (PlayerState != nullptr)
        {
            PlayerState->Client_OnRecipeConstructed(CurrentRecipe, 1);
        }
    }
    // Computed after progress was added, so a changed exponent takes effect from the next tick.
    SpeedFactor = FMath::Pow(SpeedBase, float(SpeedExponent));
}

bool UKSWorkBench::CanProduce(TSubclassOf<UKSRecipe> Recipe, const UKSInventoryComponent* FromInventory) const
{
    if (Recipe == nullptr || FromInventory == nullptr)
    {
        return false;
    }
    for (const FItemAmount& Ingredient : Recipe.GetDefaultObject()->Ingredients)
    {
        if (!FromInventory->HasItems(Ingredient))
        {
            return false;
        }
    }
    return true;
}

void UKSWorkBench::CraftComplete()
{
    // Does not check amounts itself; TickProducing_Game calls CanProduce on this same inventory
    // first. Products go to the user's inventory when there is one, otherwise back to where the
    // ingredients came from.
    UKSInventoryComponent* const FromInventory = GetProductionInventory();
    if (CurrentRecipe == nullptr || FromInventory == nullptr)
    {
        return;
    }
    UKSInventoryComponent* const ToInventory =
        WorkBenchUser != nullptr && WorkBenchUser->GetInventory() != nullptr ? WorkBenchUser->GetInventory()
                                                                             : FromInventory;
    const UKSRecipe* const Recipe = CurrentRecipe.GetDefaultObject();
    for (const FItemAmount& Ingredient : Recipe->Ingredients)
    {
        FromInventory->RemoveItems(Ingredient);
    }
    for (const FItemAmount& Product : Recipe->Products)
    {
        ToInventory->AddItems(Product);
    }
}

// The bench's own inventory takes precedence over the user's. The check and the removal both ask
// here, so they work on the same one; null means there is neither.
UKSInventoryComponent* UKSWorkBench::GetProductionInventory() const
{
    if (Inventory != nullptr)
    {
        return Inventory;
    }
    return WorkBenchUser != nullptr ? WorkBenchUser->GetInventory() : nullptr;
}
