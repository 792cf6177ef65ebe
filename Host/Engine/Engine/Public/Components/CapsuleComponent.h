#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "CapsuleComponent.generated.h"

// An upright capsule around the component's location: a character's body. The half height runs from the
// centre to the tip and is never less than the radius.
UCLASS()
class ENGINE_API UCapsuleComponent : public UShapeComponent
{
    GENERATED_BODY()

public:
    void SetCapsuleSize(float InRadius, float InHalfHeight);

    float GetUnscaledCapsuleRadius() const
    {
        return CapsuleRadius;
    }
    float GetUnscaledCapsuleHalfHeight() const
    {
        return CapsuleHalfHeight;
    }
    // The radius scales with the smaller of X and Y, the half height with Z.
    float GetScaledCapsuleRadius() const;
    float GetScaledCapsuleHalfHeight() const;

private:
    UPROPERTY()
    float CapsuleRadius = 22.f;

    UPROPERTY()
    float CapsuleHalfHeight = 44.f;
};
