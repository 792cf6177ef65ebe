#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "Input/KSInputDeviceType.h"
#include "Templates/SubclassOf.h"

#include "KSBuildGun.generated.h"

class UInputMappingContext;
class UKSBuildGunModeDescriptor;
class UKSBuildGunState;

// The player's build gun: it traces the player's aim and hands the fire inputs and its ticks to its build state.
// Its instigator is the pawn of the player who carries it.
UCLASS()
class KESTROVA_API AKSBuildGun : public AActor
{
    GENERATED_BODY()

public:
    AKSBuildGun(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    virtual void Tick(float DeltaSeconds) override;

    UKSBuildGunState* GetBuildState() const { return BuildState; }

    // What the aim met on the last trace.
    const FHitResult& GetHitResult() const { return HitResult; }

    // The player's inputs, as the game's input bindings deliver them.
    void OnPrimaryFirePressed();
    void OnPrimaryFireReleased();
    void OnSecondaryFirePressed();
    void OnActiveInputChanged(EInputDeviceType InputDeviceType);

    // Putting the gun away ends its state.
    void Unequip();

    TSubclassOf<UKSBuildGunModeDescriptor> GetCurrentBuildGunMode() const { return CurrentBuildGunMode; }
    // Switches the gun's mode on the server; called on a client, it is the client's request to the server. Its
    // generated body is a patch point, so mods can hook the request where it is made.
    UFUNCTION(Server, Reliable)
    void Server_SetCurrentBuildGunMode(TSubclassOf<UKSBuildGunModeDescriptor> Mode);
    void Server_SetCurrentBuildGunMode_Implementation(TSubclassOf<UKSBuildGunModeDescriptor> Mode);

    // The key mappings of the gun, which the content gives it.
    UPROPERTY(EditDefaultsOnly, Category = "Input")
    TObjectPtr<UInputMappingContext> MappingContext;

    // Host API: the state the gun is in, which the game switches as the player picks another tool; null for none.
    void SetBuildState(UKSBuildGunState* InBuildState) { BuildState = InBuildState; }

    // Host API: the aim trace, which the stand-in leaves to the host.
    void SetHitResult(const FHitResult& InHitResult) { HitResult = InHitResult; }

private:
    UPROPERTY()
    TObjectPtr<UKSBuildGunState> BuildState;

    UPROPERTY()
    TSubclassOf<UKSBuildGunModeDescriptor> CurrentBuildGunMode;

    FHitResult HitResult;
};
