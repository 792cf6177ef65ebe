#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Hologram/KSHologramMaterialState.h"
#include "Inventory/ItemAmount.h"
#include "Templates/SubclassOf.h"

#include "KSHologram.generated.h"

class AKSBuildable;
class APawn;
class UKSBuildGunModeDescriptor;
class UKSRecipe;
struct FHitResult;

// The preview of something the player is about to build: it follows the build gun's aim, snaps onto what the
// aim meets and shows whether it can be built there.
UCLASS()
class KESTROVA_API AKSHologram : public AActor
{
    GENERATED_BODY()

public:
    AKSHologram(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Patch points, so mods can hook them. The game offers the hologram's DefaultBuildModes.
    virtual void GetSupportedBuildModes(TArray<TSubclassOf<UKSBuildGunModeDescriptor>>& OutBuildModes) const;
    // The game places a hologram only where the aim blocks on something.
    virtual bool IsValidHitResult(const FHitResult& HitResult) const;

    // Follows the aim: the hologram stands where it hit.
    virtual void SetHologramLocationAndRotation(const FHitResult& HitResult);
    // Snaps onto the building the aim hit; a plain hologram never snaps.
    virtual bool TrySnapToActor(const FHitResult& HitResult);
    // The building the last snap put the hologram onto; null when the last snap found none.
    AKSBuildable* GetSnappedBuilding() const { return SnappedBuilding; }

    // A patch point, so mods can hook it: whether the hologram may be built where it stands. The game builds
    // nothing that shows invalid.
    virtual bool CanConstruct() const;

    // The step, in whole degrees, in which the player turns the hologram and in which it lines up with a floor.
    int32 GetSnapAngleStep() const { return SnapAngleStep; }

    // The pawn of the player who holds the hologram.
    APawn* GetConstructionInstigator() const { return ConstructionInstigator; }
    void SetConstructionInstigator(APawn* InInstigator) { ConstructionInstigator = InInstigator; }

    virtual void SetPlacementMaterialState(EKSHologramMaterialState State) { PlacementMaterialState = State; }
    virtual EKSHologramMaterialState GetPlacementMaterialState() const { return PlacementMaterialState; }

    // A locked hologram stays where it is while the aim moves.
    bool IsHologramLocked() const { return bHologramLocked; }
    void SetHologramLocked(bool bLocked) { bHologramLocked = bLocked; }

    TSubclassOf<UKSRecipe> GetRecipe() const { return Recipe; }
    void SetRecipe(TSubclassOf<UKSRecipe> InRecipe) { Recipe = InRecipe; }

    // What building it takes: one batch of its recipe's ingredients; nothing without a recipe.
    TArray<FItemAmount> GetCost() const;

    UPROPERTY(EditDefaultsOnly, Category = "Hologram")
    TArray<TSubclassOf<UKSBuildGunModeDescriptor>> DefaultBuildModes;

    UPROPERTY(EditDefaultsOnly, Category = "Hologram")
    int32 SnapAngleStep = 10;

protected:
    // The game's snap of every hologram that snaps: onto a hit building, at the hit, turned as the building is.
    bool SnapOntoHitBuilding(const FHitResult& HitResult);

private:
    void GetSupportedBuildModes_Game(TArray<TSubclassOf<UKSBuildGunModeDescriptor>>& OutBuildModes) const;
    bool IsValidHitResult_Game(const FHitResult& HitResult) const;
    bool CanConstruct_Game() const;

    UPROPERTY()
    TObjectPtr<APawn> ConstructionInstigator;

    UPROPERTY()
    TObjectPtr<AKSBuildable> SnappedBuilding;

    UPROPERTY()
    TSubclassOf<UKSRecipe> Recipe;

    EKSHologramMaterialState PlacementMaterialState = EKSHologramMaterialState::Valid;
    bool bHologramLocked = false;
};
