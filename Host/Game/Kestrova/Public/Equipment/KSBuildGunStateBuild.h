#pragma once

#include "CoreMinimal.h"
#include "Equipment/KSBuildGunState.h"
#include "Input/KSInputDeviceType.h"
#include "Inventory/ItemAmount.h"

#include "KSBuildGunStateBuild.generated.h"

class AKSHologram;
class UInputMappingContext;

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

    // The key mappings of building, which the content gives the state beside the gun's own.
    UPROPERTY(EditDefaultsOnly, Category = "Input")
    TObjectPtr<UInputMappingContext> MappingContext;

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

    EInputDeviceType ActiveInputDevice = EInputDeviceType::MouseAndKeyboard;
};
