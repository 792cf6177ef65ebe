/*
 * Hands the storage's capacities to its power info component when play begins, and turns the
 * stored charge into a percentage.
 */
#include "Buildables/KSBuildablePowerStorage.h"

#include "Power/KSBatteryInfo.h"
#include "Power/KSPowerInfoComponent.h"

AKSBuildablePowerStorage::AKSBuildablePowerStorage()
    : BatteryStatus(EBatteryStatus::Idle)
{
    PowerInfo = CreateDefaultSubobject<UKSPowerInfoComponent>(TEXT("PowerInfo"));
}

void AKSBuildablePowerStorage::BeginPlay()
{
    Super::BeginPlay();
    if (PowerInfo != nullptr)
    {
        PowerInfo->InitializeBatteryInfo(PowerStoreCapacity, PowerInputCapacity);
    }
}

uint8 AKSBuildablePowerStorage::CalculateIndicatorLevel() const
{
    // Written as a negation so that a NaN capacity gives 0 too, as zero and negative ones do.
    if (!(PowerStoreCapacity > 0.f))
    {
        return 0;
    }
    const float Share = FMath::Clamp(PowerStore / PowerStoreCapacity, 0.f, 1.f);
    // Rounds down: 2 of 3 units shows 66, and 100 means full.
    return uint8(FMath::FloorToInt32(Share * 100.f));
}

void AKSBuildablePowerStorage::UpdatePropertiesOnGameThread(EBatteryStatus Status, uint8 Level)
{
    BatteryStatus = Status;
    IndicatorLevel = Level;
}
