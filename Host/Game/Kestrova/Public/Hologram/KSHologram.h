#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Hologram/KSHologramMaterialState.h"
#include "Inventory/ItemAmount.h"
#include "Construction/KSConstructionMessage.h"
#include "Templates/Function.h"
#include "Templates/SubclassOf.h"

#include "KSHologram.generated.h"

class AKSBuildable;
class AKSBuildableBlueprintDesigner;
class APawn;
class FArchive;
class UKSBuildGunModeDescriptor;
class UKSConstructDisqualifier;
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

    // A disabled hologram is shown but cannot be built, as when its placement is not allowed at all.
    bool GetIsDisabled() const { return bIsDisabled; }
    void SetDisabled(bool bDisabled) { bIsDisabled = bDisabled; }

    // A locked hologram stays where it is while the aim moves.
    bool IsHologramLocked() const { return bHologramLocked; }
    void SetHologramLocked(bool bLocked) { bHologramLocked = bLocked; }

    TSubclassOf<UKSRecipe> GetRecipe() const { return Recipe; }
    void SetRecipe(TSubclassOf<UKSRecipe> InRecipe) { Recipe = InRecipe; }

    // What building it takes: one batch of its recipe's ingredients; nothing without a recipe.
    TArray<FItemAmount> GetCost() const;

    // A hologram of the recipe's hologram class at the location, with that owner and instigator; null when the
    // recipe names no hologram class or the world cannot spawn it. PreSpawn runs before the hologram begins play.
    static AKSHologram* SpawnHologramFromRecipe(TSubclassOf<UKSRecipe> InRecipe, AActor* HologramOwner,
                                                const FVector& SpawnLocation, APawn* HologramInstigator,
                                                TFunction<void(AKSHologram*)> PreSpawn = nullptr);
    // The same as a child of Parent under that name (also the child's actor name), attached to it and built
    // together with it; the child takes the parent's instigator. Null when the name is taken in the world.
    static AKSHologram* SpawnChildHologramFromRecipe(AKSHologram* Parent, FName HologramName,
                                                     TSubclassOf<UKSRecipe> InRecipe, AActor* HologramOwner,
                                                     const FVector& SpawnLocation,
                                                     TFunction<void(AKSHologram*)> PreSpawn = nullptr);

    // A hologram that is no longer in use shows nothing and takes no part in the game's checks.
    virtual void SetHologramInUse(bool bInUse) { bHologramInUse = bInUse; }
    bool IsHologramInUse() const { return bHologramInUse; }

    void AddConstructDisqualifier(TSubclassOf<UKSConstructDisqualifier> Disqualifier);

    // The construction message's two steps: the game prepares a hologram before it serialises it into the
    // message (or reads it back from one on the server). The stand-in writes where the hologram stands, its
    // instigator and each child's name and place; reading moves the hologram and the children it has by those
    // names.
    virtual void PreConstructMessageSerialization() {}
    virtual void SerializeConstructMessage(FArchive& Ar, FNetConstructionID ConstructionID);
    // What the last message read for this hologram named.
    FNetConstructionID GetLastConstructionID() const { return LastConstructionID; }

    // The blueprint designer the hologram is placed in; null outside one.
    AKSBuildableBlueprintDesigner* GetBlueprintDesigner() const { return BlueprintDesigner; }
    void SetInsideBlueprintDesigner(AKSBuildableBlueprintDesigner* Designer) { BlueprintDesigner = Designer; }

    UPROPERTY(EditDefaultsOnly, Category = "Hologram")
    TArray<TSubclassOf<UKSBuildGunModeDescriptor>> DefaultBuildModes;

    UPROPERTY(EditDefaultsOnly, Category = "Hologram")
    int32 SnapAngleStep = 10;

    // The holograms built together with this one, in the order added, and the same by the name each was added
    // under.
    UPROPERTY()
    TArray<TObjectPtr<AKSHologram>> Children;

    UPROPERTY()
    TMap<FName, TObjectPtr<AKSHologram>> ChildHologramMap;

    // Why the hologram may not be built now; the game clears it before each check.
    UPROPERTY()
    TArray<TSubclassOf<UKSConstructDisqualifier>> ConstructDisqualifiers;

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

    UPROPERTY()
    TObjectPtr<AKSBuildableBlueprintDesigner> BlueprintDesigner;

    EKSHologramMaterialState PlacementMaterialState = EKSHologramMaterialState::Valid;
    bool bHologramLocked = false;
    bool bHologramInUse = true;
    bool bIsDisabled = false;
    FNetConstructionID LastConstructionID;
};
