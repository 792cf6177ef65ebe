#pragma once

#include "CoreMinimal.h"
#include "Buildables/KSBuildable.h"

#include "KSBuildableBlueprintDesigner.generated.h"

// The building in which players lay out blueprints; holograms placed inside it know it.
UCLASS()
class KESTROVA_API AKSBuildableBlueprintDesigner : public AKSBuildable
{
    GENERATED_BODY()
};
