#pragma once

#include "CoreMinimal.h"
#include "Buildables/KSBuildableFactory.h"

#include "KSBuildableGenerator.generated.h"

// A building that feeds power into its circuit while it produces.
UCLASS()
class KESTROVA_API AKSBuildableGenerator : public AKSBuildableFactory
{
    GENERATED_BODY()

public:
    // The game's step that sets a generator producing.
    virtual void StartProducing();

    bool IsProducing() const { return bIsProducing; }

private:
    bool bIsProducing = false;
};
