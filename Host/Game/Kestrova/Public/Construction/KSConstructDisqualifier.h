#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "KSConstructDisqualifier.generated.h"

// A reason why a hologram may not be built; content makes one class per reason, and holograms list classes.
UCLASS(Abstract)
class KESTROVA_API UKSConstructDisqualifier : public UObject
{
    GENERATED_BODY()
};
