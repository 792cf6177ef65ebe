#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Inventory/ItemAmount.h"
#include "Templates/SubclassOf.h"

#include "KSRecipe.generated.h"

class AKSBuildable;
class AKSHologram;

// How to make something; content makes one class per recipe, whose default object holds the recipe.
UCLASS(Blueprintable)
class KESTROVA_API UKSRecipe : public UObject
{
    GENERATED_BODY()

public:
    // What one batch takes.
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Recipe")
    TArray<FItemAmount> Ingredients;

    // What one batch makes.
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Recipe")
    TArray<FItemAmount> Products;

    // Seconds for one batch made by hand at speed 1.
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Recipe")
    float ManualManufacturingDuration = 1.f;

    // For a recipe that builds something, the building and the hologram the build gun shows for it; none for
    // an item recipe.
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Recipe")
    TSubclassOf<AKSBuildable> BuildableClass;

    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Recipe")
    TSubclassOf<AKSHologram> HologramClass;
};
