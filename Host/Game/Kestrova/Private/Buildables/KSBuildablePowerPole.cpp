/*
 * Gives the pole a power connection during construction and sets how many links it takes to four.
 */
#include "Buildables/KSBuildablePowerPole.h"

#include "Power/KSPowerConnectionComponent.h"

namespace
{
    constexpr int32 PoleConnectionLinks = 4;
}

AKSBuildablePowerPole::AKSBuildablePowerPole()
{
    PowerConnection = CreateDefaultSubobject<UKSPowerConnectionComponent>(TEXT("PowerConnection"));
    PowerConnection->MaxNumConnectionLinks = PoleConnectionLinks;
}
