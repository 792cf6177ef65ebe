#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"

#include "KSCharacterPlayer.generated.h"

class AKSBuildGun;
class AKSCharacterPlayer;
class UInputComponent;
class UKSInventoryComponent;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnPlayerInputInitialized, AKSCharacterPlayer*, UInputComponent*);

// The player's character: what it carries and whose player it is.
UCLASS()
class KESTROVA_API AKSCharacterPlayer : public ACharacter
{
    GENERATED_BODY()

public:
    AKSCharacterPlayer();

    // Raised for every player character whose input component has been set up, with that component.
    static FOnPlayerInputInitialized OnPlayerInputInitialized;

    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

    UKSInventoryComponent* GetInventory() const { return Inventory; }

    // The engine stand-in's pawn has no player state yet, so the character keeps its own.
    AActor* GetPlayerState() const { return PlayerState; }
    template <class T>
    T* GetPlayerState() const
    {
        return Cast<T>(PlayerState);
    }

    // Host API: whose character this is.
    void SetPlayerState(AActor* InPlayerState) { PlayerState = InPlayerState; }

    AKSBuildGun* GetBuildGun() const { return BuildGun; }
    // Host API: the build gun the character carries.
    void SetBuildGun(AKSBuildGun* InBuildGun) { BuildGun = InBuildGun; }

private:
    UPROPERTY()
    TObjectPtr<UKSInventoryComponent> Inventory;

    UPROPERTY()
    TObjectPtr<AActor> PlayerState;

    UPROPERTY()
    TObjectPtr<AKSBuildGun> BuildGun;
};
