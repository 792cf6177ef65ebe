#pragma once

#include "CoreMinimal.h"
#include "Construction/KSConstructDisqualifier.h"

#include "KSConstructDisqualifiers.generated.h"

// The hologram cannot stand where it is.
UCLASS()
class KESTROVA_API UKSCDInvalidPlacement : public UKSConstructDisqualifier
{
    GENERATED_BODY()
};

// The player cannot pay for it.
UCLASS()
class KESTROVA_API UKSCDUnaffordable : public UKSConstructDisqualifier
{
    GENERATED_BODY()
};
