/*
 * Collects the reports of constructed recipes in order of arrival.
 */
#include "Player/KSPlayerState.h"

#include "Crafting/KSRecipe.h"

void AKSPlayerState::Client_OnRecipeConstructed(TSubclassOf<UKSRecipe> Recipe, int32 NumConstructed)
{
    RecipeReports.Add({Recipe, NumConstructed});
}
