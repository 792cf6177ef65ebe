/*
 * Gives every factory its power connection component during construction, as a default subobject.
 */
#include "Buildables/KSBuildableFactory.h"

#include "Power/KSPowerConnectionComponent.h"

AKSBuildableFactory::AKSBuildableFactory()
{
    PowerConnection = CreateDefaultSubobject<UKSPowerConnectionComponent>(TEXT("PowerConnection"));
}
