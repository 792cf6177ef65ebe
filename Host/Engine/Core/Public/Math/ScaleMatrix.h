/*
 * Builds a matrix with the scale factors on its diagonal and no translation, the uniform form
 * delegating to the per-axis one.
 */
#pragma once

// The matrix that scales each axis.

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Vector.h"

namespace UE::Math
{
template <typename T>
struct TScaleMatrix : public TMatrix<T>
{
    explicit TScaleMatrix(T Scale) : TScaleMatrix(TVector<T>(Scale)) {}

    explicit TScaleMatrix(const TVector<T>& Scale)
        : TMatrix<T>(TVector<T>(Scale.X, T(0), T(0)), TVector<T>(T(0), Scale.Y, T(0)),
                     TVector<T>(T(0), T(0), Scale.Z), TVector<T>::ZeroVector)
    {
    }

    // Returning the derived object as a TMatrix loses nothing, since it adds no data.
    static TMatrix<T> Make(T Scale) { return TScaleMatrix(Scale); }
    static TMatrix<T> Make(const TVector<T>& Scale) { return TScaleMatrix(Scale); }
};
} // namespace UE::Math

using FScaleMatrix = UE::Math::TScaleMatrix<double>;
using FScaleMatrix44d = UE::Math::TScaleMatrix<double>;
using FScaleMatrix44f = UE::Math::TScaleMatrix<float>;
