/*
 * Switches the generator's producing flag on; repeated calls change nothing.
 */
#include "Buildables/KSBuildableGenerator.h"

void AKSBuildableGenerator::StartProducing()
{
    bIsProducing = true;
}
