#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"

#include "KSPowerConnectionComponent.generated.h"

// Where wires attach to a building.
UCLASS()
class KESTROVA_API UKSPowerConnectionComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    // Most wires this connection accepts.
    UPROPERTY(EditDefaultsOnly, Category = "Power")
    int32 MaxNumConnectionLinks = 1;
};
