#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "KSPlayerState.generated.h"

class UKSRecipe;

// One report of items made by hand, as the player's client received it.
struct FKSRecipeConstructedReport
{
    TSubclassOf<UKSRecipe> Recipe;
    int32 NumConstructed = 0;
};

// A player's own progress. The engine stand-in has no player state class yet, so this one is an actor.
UCLASS()
class KESTROVA_API AKSPlayerState : public AActor
{
    GENERATED_BODY()

public:
    // A client call in the game; every player here is local, so it runs at once and is kept for the host.
    void Client_OnRecipeConstructed(TSubclassOf<UKSRecipe> Recipe, int32 NumConstructed);

    // Host API: the reports in the order they came.
    const TArray<FKSRecipeConstructedReport>& GetRecipeReportsForHost() const { return RecipeReports; }

private:
    TArray<FKSRecipeConstructedReport> RecipeReports;
};
