#pragma once

#include "CoreMinimal.h"
#include "Buildables/KSBuildable.h"

#include "KSBuildableFoundation.generated.h"

// A built foundation: a floor that other buildings stand on and that holograms snap onto.
UCLASS()
class KESTROVA_API AKSBuildableFoundation : public AKSBuildable
{
    GENERATED_BODY()

public:
    AKSBuildableFoundation();
};
