#include "Player/KSCharacterPlayer.h"

#include "Inventory/KSInventoryComponent.h"

AKSCharacterPlayer::AKSCharacterPlayer()
{
    Inventory = CreateDefaultSubobject<UKSInventoryComponent>(TEXT("Inventory"));
}
