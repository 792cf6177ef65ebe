#pragma once

// Tolerant comparison of math values with readable failure messages.

#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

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
