#pragma once

#include "CoreMinimal.h"
#include "Construction/KSConstructionMessage.h"
#include "Equipment/KSBuildGunState.h"
#include "Input/KSInputDeviceType.h"
#include "Inventory/ItemAmount.h"

#include "KSBuildGunStateBuild.generated.h"

class AActor;
class AKSBuildable;
class AKSHologram;
class APlayerController;
class UKSRecipe;
class UPackageMap;

// The build gun's building state: it holds the hologram of what the player is about to build, moves it with the
// gun's aim every tick and asks what it costs.
UCLASS()
class KESTROVA_API UKSBuildGunStateBuild : public UKSBuildGunState
{
    GENERATED_BODY()

public:
    // Patch points, so mods can hook them. Ending the state drops its hologram.
    virtual void EndState_Implementation() override;
    // Puts an unlocked hologram where the gun aims: snapped onto a building when it can, else at the hit.
    virtual void TickState_Implementation(float DeltaTime) override;
    virtual void PrimaryFire_Implementation() override;
    virtual void PrimaryFireRelease_Implementation() override;
    virtual void SecondaryFire_Implementation() override;

    // A patch point, so mods can hook it: the hologram's cost, nothing without one.
    TArray<FItemAmount> GetHologramCost() const;
    // A patch point, so mods can hook it; the game tells its state whenever the player's device changes.
    void OnActiveInputChanged(EInputDeviceType InputDeviceType);

    AKSHologram* GetHologram() const { return Hologram; }
    // Back to following the aim, shown as buildable.
    void ResetHologram();

    EInputDeviceType GetActiveInputDevice() const { return ActiveInputDevice; }

    // The recipe the player chose to build.
    TSubclassOf<UKSRecipe> GetActiveRecipe() const { return ActiveRecipe; }
    // Host API.
    void SetActiveRecipe(TSubclassOf<UKSRecipe> InRecipe) { ActiveRecipe = InRecipe; }

    // The package map of the controller's connection, through which a construction message names objects; null
    // without a connection.
    static UPackageMap* FindPackageMapForPlayerController(APlayerController* PlayerController);

    // Builds the hologram and its children where they stand: the building of each one's recipe, the hologram's
    // first. Returns the hologram's building; null without a hologram or a building of its recipe.
    AActor* InternalConstructHologram(FNetConstructionID ConstructionID);
    // The build step's input; a completed step (true) builds the hologram, when it may be built.
    void InternalExecuteDuBuildStepInput(bool bIsInputFromARelease);

    // A client's request to build what the message holds. The stand-in server keeps the messages it received.
    UFUNCTION(Server, Reliable)
    void Server_ConstructHologram(FNetConstructionID ConstructionID, const FConstructHologramMessage& Message);
    void Server_ConstructHologram_Implementation(FNetConstructionID ConstructionID,
                                                 const FConstructHologramMessage& Message);

    // Host API: what this state built and, on a server, the construction messages it received, in order.
    const TArray<TObjectPtr<AKSBuildable>>& GetConstructedBuildings() const { return ConstructedBuildings; }
    const TArray<FConstructHologramMessage>& GetReceivedConstructMessages() const { return ReceivedConstructMessages; }

    // Host API: the hologram of the recipe the player chose.
    void SetHologram(AKSHologram* InHologram) { Hologram = InHologram; }

private:
    void EndState_Implementation_Game();
    void TickState_Implementation_Game(float DeltaTime);
    // The game's own building on fire inputs is not something mods rely on.
    void PrimaryFire_Implementation_Game() {}
    void PrimaryFireRelease_Implementation_Game() {}
    void SecondaryFire_Implementation_Game() {}
    TArray<FItemAmount> GetHologramCost_Game() const;
    void OnActiveInputChanged_Game(EInputDeviceType InputDeviceType);

    UPROPERTY()
    TObjectPtr<AKSHologram> Hologram;

    UPROPERTY()
    TSubclassOf<UKSRecipe> ActiveRecipe;

    UPROPERTY()
    TArray<TObjectPtr<AKSBuildable>> ConstructedBuildings;

    UPROPERTY()
    TArray<FConstructHologramMessage> ReceivedConstructMessages;

    int32 LastLocalConstructionID = 0;

    EInputDeviceType ActiveInputDevice = EInputDeviceType::MouseAndKeyboard;
};
