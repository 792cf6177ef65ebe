#include "Arcwright_Helpers.h"

#include "ArcwrightLog.h"
#include "GameFramework/Pawn.h"
#include "Hologram/KSHologram.h"
#include "Player/KSCharacterPlayer.h"

AKSBuildGun* Arcwright_Helpers::GetBuildGunFromHolo(const AKSHologram* Hologram)
{
    if (ARCWRIGHT_IS_NULL(Hologram))
    {
        return nullptr;
    }
    APawn* const ConstructionInstigator = Hologram->GetConstructionInstigator();
    if (ARCWRIGHT_IS_NULL(ConstructionInstigator))
    {
        return nullptr;
    }
    const AKSCharacterPlayer* const PlayerCharacter = Cast<AKSCharacterPlayer>(ConstructionInstigator);
    if (ARCWRIGHT_IS_NULL(PlayerCharacter))
    {
        return nullptr;
    }
    AKSBuildGun* const BuildGun = PlayerCharacter->GetBuildGun();
    if (ARCWRIGHT_IS_NULL(BuildGun))
    {
        return nullptr;
    }
    return BuildGun;
}
