#pragma once

#include "CoreMinimal.h"
#include "Buildables/KSBuildable.h"

#include "KSBuildablePowerPole.generated.h"

class UKSPowerConnectionComponent;

// A pole that carries wires between buildings; its connection takes several of them.
UCLASS()
class KESTROVA_API AKSBuildablePowerPole : public AKSBuildable
{
    GENERATED_BODY()

public:
    AKSBuildablePowerPole();

    UPROPERTY(VisibleAnywhere, Category = "Power")
    TObjectPtr<UKSPowerConnectionComponent> PowerConnection;
};
