#pragma once

// Tolerant comparison of math values with readable failure messages.

#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <ostream>

// Values worked out by hand are rounded to about eight digits.
inline constexpr double MathTestTolerance = 1e-6;

template <typename T>
::testing::AssertionResult IsNear(const T& Actual, const T& Expected, double Tolerance = MathTestTolerance)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << Actual.ToString().ToUtf8() << ", expected "
                                         << Expected.ToString().ToUtf8();
}

namespace UE::Math
{
template <typename T>
void PrintTo(const TVector<T>& V, std::ostream* Stream)
{
    *Stream << V.ToString().ToUtf8();
}

template <typename T>
void PrintTo(const TRotator<T>& R, std::ostream* Stream)
{
    *Stream << R.ToString().ToUtf8();
}

template <typename T>
void PrintTo(const TQuat<T>& Q, std::ostream* Stream)
{
    *Stream << Q.ToString().ToUtf8();
}
} // namespace UE::Math
