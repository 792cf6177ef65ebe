#pragma once

#include "CoreMinimal.h"
#include "Buildables/KSBuildable.h"

#include "KSBuildableBlueprintDesigner.generated.h"

// The building in which players design blueprints; a hologram placed inside it belongs to the design.
UCLASS()
class KESTROVA_API AKSBuildableBlueprintDesigner : public AKSBuildable
{
    GENERATED_BODY()
};
