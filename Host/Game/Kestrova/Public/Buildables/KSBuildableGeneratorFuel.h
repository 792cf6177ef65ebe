#pragma once

#include "CoreMinimal.h"
#include "Buildables/KSBuildableGenerator.h"

#include "KSBuildableGeneratorFuel.generated.h"

// A generator that burns fuel.
UCLASS()
class KESTROVA_API AKSBuildableGeneratorFuel : public AKSBuildableGenerator
{
    GENERATED_BODY()

public:
    bool HasFuel() const { return FuelAmount > 0.f; }

    // Fuel left to burn, in units of the fuel's energy.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fuel")
    float FuelAmount = 0.f;
};
