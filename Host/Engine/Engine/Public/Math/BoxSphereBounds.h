#pragma once

#include "CoreTypes.h"
#include "Math/Box.h"
#include "Math/Vector.h"

// An axis-aligned box and the sphere around it, sharing one origin.
struct FBoxSphereBounds
{
    FVector Origin = FVector::ZeroVector;
    FVector BoxExtent = FVector::ZeroVector;
    double SphereRadius = 0.0;

    FBoxSphereBounds() = default;

    FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, double InSphereRadius)
        : Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
    {
    }

    // The box as given; the sphere just encloses it.
    explicit FBoxSphereBounds(const FBox& Box)
    {
        FVector Center;
        Box.GetCenterAndExtents(Center, BoxExtent);
        Origin = Center;
        SphereRadius = BoxExtent.Size();
    }

    FBox GetBox() const
    {
        return FBox(Origin - BoxExtent, Origin + BoxExtent);
    }
};
