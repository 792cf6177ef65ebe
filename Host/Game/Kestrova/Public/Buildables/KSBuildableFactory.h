#pragma once

#include "CoreMinimal.h"
#include "Buildables/KSBuildable.h"

#include "KSBuildableFactory.generated.h"

class UKSPowerConnectionComponent;

// A building that runs on power, or makes or stores it; its one connection takes a single wire.
UCLASS()
class KESTROVA_API AKSBuildableFactory : public AKSBuildable
{
    GENERATED_BODY()

public:
    AKSBuildableFactory();

    UPROPERTY(VisibleAnywhere, Category = "Power")
    TObjectPtr<UKSPowerConnectionComponent> PowerConnection;
};
