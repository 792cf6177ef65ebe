#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ShapeComponent.generated.h"

// A simple collision shape. Nothing here simulates physics: shapes only stop moving characters (see
// UMovementComponent).
UCLASS(Abstract)
class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
    GENERATED_BODY()
};
