#pragma once

// The trigonometry shared by rotators, quaternions and matrices: the axes of a rotator and the rotator of a frame.

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"

namespace UE::Math::Private
{
// Sine and cosine of half an angle given in degrees; whole turns come off first so large angles keep precision.
template <typename T>
void HalfAngleSinCos(T Degrees, T& OutSin, T& OutCos)
{
    FMath::SinCos(&OutSin, &OutCos, FMath::DegreesToRadians(FMath::Fmod(Degrees, T(360))) * T(0.5));
}

template <typename T>
void DegreesSinCos(T Degrees, T& OutSin, T& OutCos)
{
    FMath::SinCos(&OutSin, &OutCos, FMath::DegreesToRadians(FMath::Fmod(Degrees, T(360))));
}

// Where the rotator turns the three unit axes.
template <typename T>
void GetRotatorAxes(const TRotator<T>& R, TVector<T>& OutX, TVector<T>& OutY, TVector<T>& OutZ)
{
    T SP, CP, SY, CY, SR, CR;
    DegreesSinCos(R.Pitch, SP, CP);
    DegreesSinCos(R.Yaw, SY, CY);
    DegreesSinCos(R.Roll, SR, CR);
    OutX = TVector<T>(CP * CY, CP * SY, SP);
    OutY = TVector<T>(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP);
    OutZ = TVector<T>(-CR * SP * CY - SR * SY, CY * SR - CR * SP * SY, CR * CP);
}

// The rotator whose +X turns onto Forward and whose +Z onto Up (neither needs unit length). Looking straight up
// or down, yaw and roll turn about the same line; the roll is then 0 and the yaw carries the whole turn.
template <typename T>
TRotator<T> RotatorFromAxes(const TVector<T>& Forward, const TVector<T>& Up)
{
    const T Horizontal = Forward.Size2D();
    const T Pitch = FMath::Atan2(Forward.Z, Horizontal);
    if (Horizontal <= T(1e-7) * Forward.Size())
    {
        const T Side = Forward.Z >= T(0) ? T(-1) : T(1);
        return TRotator<T>(FMath::RadiansToDegrees(Pitch),
                           FMath::RadiansToDegrees(FMath::Atan2(Side * Up.Y, Side * Up.X)), T(0));
    }
    const T Yaw = FMath::Atan2(Forward.Y, Forward.X);
    const T SP = FMath::Sin(Pitch), CP = FMath::Cos(Pitch), SY = FMath::Sin(Yaw), CY = FMath::Cos(Yaw);
    const TVector<T> LevelRight(-SY, CY, T(0));
    const TVector<T> LevelUp(-SP * CY, -SP * SY, CP);
    return TRotator<T>(FMath::RadiansToDegrees(Pitch), FMath::RadiansToDegrees(Yaw),
                       FMath::RadiansToDegrees(FMath::Atan2(Up | LevelRight, Up | LevelUp)));
}
} // namespace UE::Math::Private
