#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSFoundationHologram.h"

#include "KSRampHologram.generated.h"

// A ramp is a foundation that slopes; it places and snaps as one.
UCLASS()
class KESTROVA_API AKSRampHologram : public AKSFoundationHologram
{
    GENERATED_BODY()
};
