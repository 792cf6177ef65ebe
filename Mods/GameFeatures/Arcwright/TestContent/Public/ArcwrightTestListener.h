#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ArcwrightTestListener.generated.h"

// Binds to the module's events by function name, as content does, and keeps what they carried.
UCLASS()
class ARCWRIGHTTESTCONTENT_API UArcwrightTestListener : public UObject
{
    GENERATED_BODY()

public:
    UFUNCTION()
    void OnZoopCountChanged(int32 ZoopCount) { ZoopCounts.Add(ZoopCount); }

    UFUNCTION()
    void OnInputDeviceChanged(bool bIsController) { DeviceChanges.Add(bIsController); }

    TArray<int32> ZoopCounts;
    TArray<bool> DeviceChanges;
};
