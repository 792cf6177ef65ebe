#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "KSBuildGunModeDescriptor.generated.h"

// A way the build gun can place a hologram; content makes one class per mode, and the class is the mode.
UCLASS(Abstract, Blueprintable)
class KESTROVA_API UKSBuildGunModeDescriptor : public UObject
{
    GENERATED_BODY()
};
