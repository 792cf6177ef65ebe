#include "Buildables/KSBuildableResourceExtractor.h"

void AKSBuildableResourceExtractor::BeginPlay()
{
    Super::BeginPlay();
    CalculateProductionCycleTime();
}

void AKSBuildableResourceExtractor::CalculateProductionCycleTime()
{
    // A node without purity is treated as normal rather than dividing by it.
    ProductionCycleTime = PurityMultiplier > 0.f ? ExtractCycleTime / PurityMultiplier : ExtractCycleTime;
}
