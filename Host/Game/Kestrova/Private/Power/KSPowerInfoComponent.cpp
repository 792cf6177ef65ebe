/*
 * Creates the battery data and fills in its capacities; calling it again replaces the object, so
 * older pointers miss the new values.
 */
#include "Power/KSPowerInfoComponent.h"

#include "Power/KSBatteryInfo.h"

void UKSPowerInfoComponent::InitializeBatteryInfo(float PowerStoreCapacity, float PowerInputCapacity)
{
    BatteryInfo = NewObject<UKSBatteryInfo>(this);
    BatteryInfo->PowerStoreCapacity = PowerStoreCapacity;
    BatteryInfo->PowerInputCapacity = PowerInputCapacity;
}
