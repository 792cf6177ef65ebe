#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"

#include "KSPowerInfoComponent.generated.h"

class UKSBatteryInfo;

// A building's part in its power circuit: what it draws, makes or stores.
UCLASS()
class KESTROVA_API UKSPowerInfoComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    // Makes the info a battery of this capacity; it starts empty, as the circuit has not filled it yet.
    void InitializeBatteryInfo(float PowerStoreCapacity, float PowerInputCapacity);

    // Null until the building is a battery.
    UKSBatteryInfo* GetBatteryInfo() const { return BatteryInfo; }

private:
    UPROPERTY()
    TObjectPtr<UKSBatteryInfo> BatteryInfo;
};
