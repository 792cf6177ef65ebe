/*
 * Turns a rotator into its three rotated unit axes and stores them, with the origin, as the four
 * vectors of a plain TMatrix.
 */
#pragma once

// The matrix of a rotator followed by a translation.

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Rotator.h"
#include "Math/RotatorAxes.h"
#include "Math/Vector.h"

namespace UE::Math
{
template <typename T>
struct TRotationTranslationMatrix : public TMatrix<T>
{
    TRotationTranslationMatrix(const TRotator<T>& Rot, const TVector<T>& Origin)
    {
        TVector<T> AxisX, AxisY, AxisZ;
        Private::GetRotatorAxes(Rot, AxisX, AxisY, AxisZ);
        // Assigned through the base because the axes exist only after GetRotatorAxes has run, too
        // late for an initialiser list.
        static_cast<TMatrix<T>&>(*this) = TMatrix<T>(AxisX, AxisY, AxisZ, Origin);
    }

    static TMatrix<T> Make(const TRotator<T>& Rot, const TVector<T>& Origin)
    {
        return TRotationTranslationMatrix(Rot, Origin);
    }
};
} // namespace UE::Math

using FRotationTranslationMatrix = UE::Math::TRotationTranslationMatrix<double>;
using FRotationTranslationMatrix44d = UE::Math::TRotationTranslationMatrix<double>;
using FRotationTranslationMatrix44f = UE::Math::TRotationTranslationMatrix<float>;
