/*
 * Gives the player character its inventory and announces when its input is set up. The delegate is
 * static, so one subscription hears every character.
 */
#include "Player/KSCharacterPlayer.h"

#include "Inventory/KSInventoryComponent.h"

FOnPlayerInputInitialized AKSCharacterPlayer::OnPlayerInputInitialized;

AKSCharacterPlayer::AKSCharacterPlayer()
{
    Inventory = CreateDefaultSubobject<UKSInventoryComponent>(TEXT("Inventory"));
}

void AKSCharacterPlayer::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    Super::SetupPlayerInputComponent(PlayerInputComponent);
    // Broadcast after the parent's setup, so listeners can add to its bindings.
    OnPlayerInputInitialized.Broadcast(this, PlayerInputComponent);
}
