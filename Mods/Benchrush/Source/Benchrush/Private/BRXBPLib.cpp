/*
 * Turns a bench's count of items into its crafting speed and hands that count to scripts, without
 * changing any state.
 */
#include "BRXBPLib.h"

#include "BenchrushProducedCounts.h"

float UBRXBPLib::GetCurrentProductionMultiplier(int32 producedCount, float speedMultiplier, float maxSpeedMultiplier)
{
    const float Multiplier = float(producedCount) * speedMultiplier + 1.f;
    return FMath::Max(FMath::Min(Multiplier, maxSpeedMultiplier), 1.f);
}

int32 UBRXBPLib::GetProducedCount(UKSWorkBench* bench)
{
    return int32(FBenchrushProducedCounts::Get(bench));
}
