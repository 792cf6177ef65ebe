#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "KSInputDeviceType.generated.h"

// The kind of device the player is using at the moment.
UENUM(BlueprintType)
enum class EInputDeviceType : uint8
{
    MouseAndKeyboard = 0,
    Gamepad = 1
};
