#pragma once

#include "CoreMinimal.h"
#include "Buildables/KSBuildableFactory.h"

#include "KSBuildablePowerStorage.generated.h"

class UKSPowerInfoComponent;
enum class EBatteryStatus : uint8;

// A battery building: stores energy from its circuit and gives it back.
UCLASS()
class KESTROVA_API AKSBuildablePowerStorage : public AKSBuildableFactory
{
    GENERATED_BODY()

public:
    AKSBuildablePowerStorage();

    virtual void BeginPlay() override;

    // Private in the game, which exports them; mods call them directly, so the stand-in leaves them public.
    // The level is the stored share of the capacity in percent, 0 for a storage without capacity.
    uint8 CalculateIndicatorLevel() const;
    void UpdatePropertiesOnGameThread(EBatteryStatus Status, uint8 Level);

    UKSPowerInfoComponent* GetPowerInfo() const { return PowerInfo; }
    EBatteryStatus GetBatteryStatus() const { return BatteryStatus; }
    uint8 GetIndicatorLevel() const { return IndicatorLevel; }

    // MWh.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Battery")
    float PowerStoreCapacity = 100.f;

    // Most power taken in, MW.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Battery")
    float PowerInputCapacity = 100.f;

    // MWh; saved with the building.
    UPROPERTY(BlueprintReadWrite, Category = "Battery")
    float PowerStore = 0.f;

    UPROPERTY(VisibleAnywhere, Category = "Power")
    TObjectPtr<UKSPowerInfoComponent> PowerInfo;

private:
    EBatteryStatus BatteryStatus;
    uint8 IndicatorLevel = 0;
};
