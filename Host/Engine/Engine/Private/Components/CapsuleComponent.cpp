/*
 * Holds a capsule's size and reports it in world scale, the radius taking the smaller of the X and
 * Y scales.
 */
#include "Components/CapsuleComponent.h"

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight)
{
    CapsuleRadius = FMath::Max(InRadius, 0.f);
    // Never below the radius: radius 50 with half height 20 stores 50.
    CapsuleHalfHeight = FMath::Max(InHalfHeight, CapsuleRadius);
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
    const FVector Scale = GetComponentScale();
    return CapsuleRadius * float(FMath::Min(FMath::Abs(Scale.X), FMath::Abs(Scale.Y)));
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
    return CapsuleHalfHeight * float(FMath::Abs(GetComponentScale().Z));
}
