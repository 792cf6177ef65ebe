#pragma once

// An orientation as three angles in degrees, applied roll first, then pitch, then yaw:
// yaw turns about Z (positive turns X towards Y), pitch about Y (positive lifts the nose, X towards Z),
// roll about X (positive lowers the right side, Y towards -Z, as a plane banking right).

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/RotatorAxes.h"
#include "Math/UnrealMathUtility.h"

#include <type_traits>

namespace UE::Math
{
template <typename T>
struct TRotator
{
    static_assert(std::is_floating_point_v<T>, "TRotator holds float or double angles");

    using FReal = T;

    T Pitch = T(0);
    T Yaw = T(0);
    T Roll = T(0);

    static const TRotator ZeroRotator;

    constexpr TRotator() = default;
    constexpr explicit TRotator(EForceInit) {}
    constexpr explicit TRotator(T InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
    constexpr TRotator(T InPitch, T InYaw, T InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
    explicit TRotator(const TQuat<T>& Quat) { *this = Quat.Rotator(); }

    template <typename FArg>
        requires(!std::is_same_v<T, FArg>)
    constexpr explicit TRotator(const TRotator<FArg>& From) : Pitch(T(From.Pitch)), Yaw(T(From.Yaw)), Roll(T(From.Roll))
    {
    }

    // Angle arithmetic, axis by axis; no normalisation happens on the way.

    constexpr TRotator operator+(const TRotator& R) const
    {
        return TRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll);
    }

    constexpr TRotator operator-(const TRotator& R) const
    {
        return TRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll);
    }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    constexpr TRotator operator*(FArg Scale) const
    {
        return TRotator(Pitch * T(Scale), Yaw * T(Scale), Roll * T(Scale));
    }

    template <typename FArg>
        requires std::is_arithmetic_v<FArg>
    TRotator& operator*=(FArg Scale)
    {
        return *this = *this * Scale;
    }

    TRotator& operator+=(const TRotator& R) { return *this = *this + R; }
    TRotator& operator-=(const TRotator& R) { return *this = *this - R; }

    constexpr bool operator==(const TRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
    constexpr bool operator!=(const TRotator& R) const { return !(*this == R); }

    TRotator& Add(T DeltaPitch, T DeltaYaw, T DeltaRoll)
    {
        Pitch += DeltaPitch;
        Yaw += DeltaYaw;
        Roll += DeltaRoll;
        return *this;
    }

    // Comparisons treat angles a whole number of turns apart as equal.

    bool Equals(const TRotator& R, T Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
               FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
    }

    bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const { return Equals(ZeroRotator, Tolerance); }
    bool IsZero() const { return ClampAxis(Pitch) == T(0) && ClampAxis(Yaw) == T(0) && ClampAxis(Roll) == T(0); }
    bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }

    // Normalisation.

    // Into [0, 360).
    static T ClampAxis(T Angle) { return Private::ClampAxis(Angle); }
    // Into (-180, 180].
    static T NormalizeAxis(T Angle) { return Private::NormalizeAxis(Angle); }

    TRotator Clamp() const { return TRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
    TRotator GetDenormalized() const { return Clamp(); }
    TRotator GetNormalized() const { return TRotator(NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)); }
    void Normalize() { *this = GetNormalized(); }

    TRotator GridSnap(const TRotator& RotGrid) const
    {
        return TRotator(FMath::GridSnap(Pitch, RotGrid.Pitch), FMath::GridSnap(Yaw, RotGrid.Yaw),
                        FMath::GridSnap(Roll, RotGrid.Roll));
    }

    // Conversions.

    TQuat<T> Quaternion() const
    {
        // Yaw, then pitch, then roll composed as half-angle rotations about Z, -Y and -X.
        T SP, CP, SY, CY, SR, CR;
        Private::HalfAngleSinCos(Pitch, SP, CP);
        Private::HalfAngleSinCos(Yaw, SY, CY);
        Private::HalfAngleSinCos(Roll, SR, CR);
        return TQuat<T>(CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
                        CR * CP * CY + SR * SP * SY);
    }

    // The direction the rotator faces: where it turns +X.
    TVector<T> Vector() const
    {
        TVector<T> AxisX, AxisY, AxisZ;
        Private::GetRotatorAxes(*this, AxisX, AxisY, AxisZ);
        return AxisX;
    }

    // The inverse orientation, which can differ in every angle.
    TRotator GetInverse() const { return Quaternion().Inverse().Rotator(); }

    // Roll, pitch and yaw as X, Y and Z.
    TVector<T> Euler() const { return TVector<T>(Roll, Pitch, Yaw); }
    static TRotator MakeFromEuler(const TVector<T>& Euler) { return TRotator(Euler.Y, Euler.Z, Euler.X); }

    TVector<T> RotateVector(const TVector<T>& V) const
    {
        TVector<T> AxisX, AxisY, AxisZ;
        Private::GetRotatorAxes(*this, AxisX, AxisY, AxisZ);
        return AxisX * V.X + AxisY * V.Y + AxisZ * V.Z;
    }

    TVector<T> UnrotateVector(const TVector<T>& V) const
    {
        TVector<T> AxisX, AxisY, AxisZ;
        Private::GetRotatorAxes(*this, AxisX, AxisY, AxisZ);
        return TVector<T>(V | AxisX, V | AxisY, V | AxisZ);
    }

    TVector<T> GetForwardVector() const { return Quaternion().GetForwardVector(); }
    TVector<T> GetRightVector() const { return Quaternion().GetRightVector(); }
    TVector<T> GetUpVector() const { return Quaternion().GetUpVector(); }

    FString ToString() const { return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll); }
};

template <typename T> const TRotator<T> TRotator<T>::ZeroRotator(T(0), T(0), T(0));

template <typename FArg, typename T>
    requires std::is_arithmetic_v<FArg>
constexpr TRotator<T> operator*(FArg Scale, const TRotator<T>& R)
{
    return R * Scale;
}
} // namespace UE::Math

#include "Math/Quat.h"
#include "Math/Vector.h"
