/*
 * Records whether the player uses a gamepad and tells the build gun when that changes.
 */
#include "Player/KSPlayerControllerBase.h"

#include "Equipment/KSBuildGun.h"
#include "Player/KSCharacterPlayer.h"

void AKSPlayerControllerBase::SetIsUsingGamepad(bool bUsingGamepad)
{
    if (bIsUsingGamepad == bUsingGamepad)
    {
        return;
    }
    bIsUsingGamepad = bUsingGamepad;
    const AKSCharacterPlayer* const Character = GetPawn<AKSCharacterPlayer>();
    // Without a matching pawn or a gun the flag is still stored, but nobody is told.
    if (AKSBuildGun* const BuildGun = Character != nullptr ? Character->GetBuildGun() : nullptr)
    {
        BuildGun->OnActiveInputChanged(bUsingGamepad ? EInputDeviceType::Gamepad : EInputDeviceType::MouseAndKeyboard);
    }
}
