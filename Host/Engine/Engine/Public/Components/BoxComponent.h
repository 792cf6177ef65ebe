#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "BoxComponent.generated.h"

// A box around the component's location, BoxExtent on each side before scaling. Registered boxes block moving
// characters: a wall.
UCLASS()
class ENGINE_API UBoxComponent : public UShapeComponent
{
    GENERATED_BODY()

public:
    void SetBoxExtent(FVector InBoxExtent)
    {
        BoxExtent = InBoxExtent;
    }
    FVector GetUnscaledBoxExtent() const
    {
        return BoxExtent;
    }
    FVector GetScaledBoxExtent() const
    {
        return BoxExtent * GetComponentScale();
    }

private:
    UPROPERTY()
    FVector BoxExtent = FVector(32.0, 32.0, 32.0);
};
