#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"

#include "KSWorkBench.generated.h"

class AKSCharacterPlayer;
class UKSInventoryComponent;
class UKSRecipe;

// The crafting bench's hand production: while a player works at it with a recipe chosen, progress grows each
// tick and every whole item of progress makes one batch from the ingredients at hand.
UCLASS()
class KESTROVA_API UKSWorkBench : public UActorComponent
{
    GENERATED_BODY()

public:
    UKSWorkBench();

    virtual void TickComponent(float DeltaTime, ELevelTick TickType,
                               FActorComponentTickFunction* ThisTickFunction) override;

    // Patch points, so mods can hook them. Choosing a recipe or a user starts the progress again.
    void SetRecipe(TSubclassOf<UKSRecipe> Recipe);
    void SetWorkBenchUser(AKSCharacterPlayer* User);
    // One tick of production; makes at most one batch.
    void TickProducing(float DeltaTime);

    // The inventory holds every ingredient of one batch.
    bool CanProduce(TSubclassOf<UKSRecipe> Recipe, const UKSInventoryComponent* FromInventory) const;
    // Takes one batch's ingredients from the production inventory and gives its products to the user, or to
    // the production inventory when nobody works at the bench.
    void CraftComplete();

    // The bench's own inventory when it has one, else the user's.
    UKSInventoryComponent* GetProductionInventory() const;

    TSubclassOf<UKSRecipe> GetRecipe() const { return CurrentRecipe; }
    AKSCharacterPlayer* GetWorkBenchUser() const { return WorkBenchUser; }

    // 1.0 is one batch.
    UPROPERTY(BlueprintReadWrite, Category = "Production")
    float CurrentProgress = 0.f;

    // Seconds per batch at speed 1; the recipe's when one is chosen.
    UPROPERTY(BlueprintReadWrite, Category = "Production")
    float ProductionDuration = 1.f;

    UPROPERTY(BlueprintReadWrite, Category = "Production")
    float SpeedFactor = 1.f;

    // The speed factor is SpeedBase to the power of SpeedExponent, taken again after each tick's batches.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Production")
    float SpeedBase = 1.f;

    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Production")
    int32 SpeedExponent = 0;

    // The bench's own inventory; most benches have none and craft from their user's.
    UPROPERTY(BlueprintReadWrite, Category = "Production")
    TObjectPtr<UKSInventoryComponent> Inventory;

private:
    void SetRecipe_Game(TSubclassOf<UKSRecipe> Recipe);
    void SetWorkBenchUser_Game(AKSCharacterPlayer* User);
    void TickProducing_Game(float DeltaTime);

    UPROPERTY()
    TSubclassOf<UKSRecipe> CurrentRecipe;

    UPROPERTY()
    TObjectPtr<AKSCharacterPlayer> WorkBenchUser;
};
