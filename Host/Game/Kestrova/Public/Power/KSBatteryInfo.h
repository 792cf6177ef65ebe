#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "KSBatteryInfo.generated.h"

// What a power storage shows on its indicator; the game starts from Idle.
UENUM(BlueprintType)
enum class EBatteryStatus : uint8
{
    Idle = 0,
    IdleEmpty = 1,
    IdleFull = 2,
    PowerIn = 3,
    PowerOut = 4
};

// A storage's battery as its power circuit sees it.
UCLASS()
class KESTROVA_API UKSBatteryInfo : public UObject
{
    GENERATED_BODY()

public:
    // Energy stored, MWh.
    UPROPERTY(BlueprintReadWrite, Category = "Battery")
    float PowerStore = 0.f;

    UPROPERTY(BlueprintReadOnly, Category = "Battery")
    float PowerStoreCapacity = 0.f;

    // Most power the battery takes in, MW.
    UPROPERTY(BlueprintReadOnly, Category = "Battery")
    float PowerInputCapacity = 0.f;

    // Set when the stored energy was written from outside the circuit, which takes it up on its next update.
    UPROPERTY(BlueprintReadWrite, Category = "Battery")
    bool bPowerStoreOverridden = false;
};
