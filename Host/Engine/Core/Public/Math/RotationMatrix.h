#pragma once

// The matrix of a rotation, and frames built from one or two given axes.

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/RotationTranslationMatrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

namespace UE::Math
{
template <typename T>
struct TRotationMatrix : public TRotationTranslationMatrix<T>
{
    explicit TRotationMatrix(const TRotator<T>& Rot) : TRotationTranslationMatrix<T>(Rot, TVector<T>::ZeroVector) {}

    static TMatrix<T> Make(const TRotator<T>& Rot) { return TRotationMatrix(Rot); }

    static TMatrix<T> Make(const TQuat<T>& Rot)
    {
        return TMatrix<T>(Rot.GetAxisX(), Rot.GetAxisY(), Rot.GetAxisZ(), TVector<T>::ZeroVector);
    }

    // One axis given: it is kept (normalised) and the others follow from the world's up vector, or, for an axis
    // that is itself vertical, from the world's forward vector. MakeFromX of a level direction has no roll.
    static TMatrix<T> MakeFromX(const TVector<T>& XAxis) { return MakeFromXZ(XAxis, TVector<T>::UpVector); }
    static TMatrix<T> MakeFromY(const TVector<T>& YAxis) { return MakeFromYZ(YAxis, TVector<T>::UpVector); }
    static TMatrix<T> MakeFromZ(const TVector<T>& ZAxis) { return MakeFromZX(ZAxis, TVector<T>::ForwardVector); }

    // Two axes given: the first is kept (normalised), the second only fixes the plane in which the first two lie.
    // A second axis parallel to the first is replaced as for a single axis.

    static TMatrix<T> MakeFromXY(const TVector<T>& XAxis, const TVector<T>& YAxis)
    {
        const TVector<T> NewX = XAxis.GetSafeNormal();
        const TVector<T> NewZ = (NewX ^ SecondAxis(NewX, YAxis)).GetSafeNormal();
        return FromAxes(NewX, NewZ ^ NewX, NewZ);
    }

    static TMatrix<T> MakeFromXZ(const TVector<T>& XAxis, const TVector<T>& ZAxis)
    {
        const TVector<T> NewX = XAxis.GetSafeNormal();
        const TVector<T> NewY = (SecondAxis(NewX, ZAxis) ^ NewX).GetSafeNormal();
        return FromAxes(NewX, NewY, NewX ^ NewY);
    }

    static TMatrix<T> MakeFromYX(const TVector<T>& YAxis, const TVector<T>& XAxis)
    {
        const TVector<T> NewY = YAxis.GetSafeNormal();
        const TVector<T> NewZ = (SecondAxis(NewY, XAxis) ^ NewY).GetSafeNormal();
        return FromAxes(NewY ^ NewZ, NewY, NewZ);
    }

    static TMatrix<T> MakeFromYZ(const TVector<T>& YAxis, const TVector<T>& ZAxis)
    {
        const TVector<T> NewY = YAxis.GetSafeNormal();
        const TVector<T> NewX = (NewY ^ SecondAxis(NewY, ZAxis)).GetSafeNormal();
        return FromAxes(NewX, NewY, NewX ^ NewY);
    }

    static TMatrix<T> MakeFromZX(const TVector<T>& ZAxis, const TVector<T>& XAxis)
    {
        const TVector<T> NewZ = ZAxis.GetSafeNormal();
        const TVector<T> NewY = (NewZ ^ SecondAxis(NewZ, XAxis)).GetSafeNormal();
        return FromAxes(NewY ^ NewZ, NewY, NewZ);
    }

    static TMatrix<T> MakeFromZY(const TVector<T>& ZAxis, const TVector<T>& YAxis)
    {
        const TVector<T> NewZ = ZAxis.GetSafeNormal();
        const TVector<T> NewX = (SecondAxis(NewZ, YAxis) ^ NewZ).GetSafeNormal();
        return FromAxes(NewX, NewZ ^ NewX, NewZ);
    }

private:
    static TMatrix<T> FromAxes(const TVector<T>& X, const TVector<T>& Y, const TVector<T>& Z)
    {
        return TMatrix<T>(X, Y, Z, TVector<T>::ZeroVector);
    }

    // Wanted when it spans a plane with the unit vector First; otherwise world up, or world forward when First
    // is itself nearly vertical.
    static TVector<T> SecondAxis(const TVector<T>& First, const TVector<T>& Wanted)
    {
        const TVector<T> Norm = Wanted.GetSafeNormal();
        if (!Norm.IsZero() && FMath::Abs(First | Norm) < T(1) - T(UE_KINDA_SMALL_NUMBER))
        {
            return Norm;
        }
        return FMath::Abs(First.Z) < T(1) - T(UE_KINDA_SMALL_NUMBER) ? TVector<T>::UpVector
                                                                      : TVector<T>::ForwardVector;
    }
};
} // namespace UE::Math

using FRotationMatrix = UE::Math::TRotationMatrix<double>;
using FRotationMatrix44d = UE::Math::TRotationMatrix<double>;
using FRotationMatrix44f = UE::Math::TRotationMatrix<float>;
