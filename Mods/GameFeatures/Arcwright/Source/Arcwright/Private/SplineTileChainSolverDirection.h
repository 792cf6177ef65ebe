#pragma once

#include "CoreMinimal.h"

// The unit vector of a heading, its sine and cosine taken in single precision as everywhere in the solver.
namespace SplineTileChain
{
    inline TVector2<double> DirectionOf(float Heading)
    {
        return TVector2<double>(FMath::Cos(Heading), FMath::Sin(Heading));
    }
} // namespace SplineTileChain
