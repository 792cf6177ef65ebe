#include "Equipment/KSBuildGunState.h"

#include "Equipment/KSBuildGun.h"

AKSBuildGun* UKSBuildGunState::GetBuildGun() const
{
    return Cast<AKSBuildGun>(GetOuter());
}
