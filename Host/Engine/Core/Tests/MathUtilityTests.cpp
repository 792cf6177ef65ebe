/*
 * Pins the edge behaviour of the scalar math helpers: rounding, saturation, remainders, angles,
 * range mapping, interpolation and random numbers. Tables of inputs and expected results drive the
 * denser cases, and the failing input is streamed into the message so that a bad row can be found.
 * The random tests share generator state held behind FMath, so a test that needs a repeatable
 * sequence must seed it first. Exact comparison is used where a result has to be hit precisely,
 * and a tolerance where π or a float step brings in rounding.
 */
#include "MathTestSupport.h"

#include "Math/UnrealMathUtility.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace
{
// One input with the result expected from each rounding function. The integer columns are int64,
// while the last two stay double because those functions round without being compared as integers.
struct FRoundingCase
{
    double Value;
    int64 Floor;
    int64 Ceil;
    int64 Round;
    int64 Trunc;
    double HalfFromZero;
    double HalfToZero;
};

TEST(Host_MathUtility, RoundingOfHalvesAndNegatives)
{
    // Halves tell the functions apart: for -2.5, RoundToInt goes up to -2, RoundHalfFromZero goes
    // to -3 and RoundHalfToZero to -2. The sign of a zero result is not checked, since -0.0
    // compares equal to 0.0.
    const FRoundingCase Cases[] = {
        {2.5, 2, 3, 3, 2, 3.0, 2.0},
        {-2.5, -3, -2, -2, -2, -3.0, -2.0},
        {1.5, 1, 2, 2, 1, 2.0, 1.0},
        {-0.5, -1, 0, 0, 0, -1.0, 0.0},
        {2.4, 2, 3, 2, 2, 2.0, 2.0},
        {-2.6, -3, -2, -3, -2, -3.0, -3.0},
        {-7.0, -7, -7, -7, -7, -7.0, -7.0},
        // The largest double below one half: adding 0.5 first would round it up to 1.
        {0.49999999999999994, 0, 1, 0, 0, 0.0, 0.0},
    };
    for (const FRoundingCase& Case : Cases)
    {
        EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor) << Case.Value;
        EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil) << Case.Value;
        EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round) << Case.Value;
        EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc) << Case.Value;
        EXPECT_EQ(FMath::RoundHalfFromZero(Case.Value), Case.HalfFromZero) << Case.Value;
        EXPECT_EQ(FMath::RoundHalfToZero(Case.Value), Case.HalfToZero) << Case.Value;
    }
    EXPECT_EQ(FMath::RoundToInt32(-2.5f), -2);
    EXPECT_EQ(FMath::RoundToInt32(2.5f), 3);
    // The float counterpart of the last table row: in float arithmetic 0.49999997 + 0.5 rounds to
    // exactly 1, so adding a half and flooring would give 1.
    EXPECT_EQ(FMath::RoundToInt32(0.49999997f), 0);
    EXPECT_EQ(FMath::FloorToInt32(-0.5f), -1);
}

// Casting an out-of-range or NaN floating value to an integer is undefined in C++, so the limits
// have to be dealt with before the cast. Values too large or too small are expected to stop at the
// nearest end of the target type.
TEST(Host_MathUtility, IntegerConversionsSaturateAndMapNaNToZero)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FMath::FloorToInt32(1e20), std::numeric_limits<int32>::max());
    EXPECT_EQ(FMath::CeilToInt32(-1e20), std::numeric_limits<int32>::min());
    EXPECT_EQ(FMath::TruncToInt32(-3e9f), std::numeric_limits<int32>::min());
    EXPECT_EQ(FMath::RoundToInt64(1e300), std::numeric_limits<int64>::max());
    EXPECT_EQ(FMath::FloorToInt64(-std::numeric_limits<double>::infinity()), std::numeric_limits<int64>::min());
    EXPECT_EQ(FMath::RoundToInt32(NaN), 0);
    // The largest int32 is itself a valid result and must pass through unchanged; a double holds
    // it exactly.
    EXPECT_EQ(FMath::TruncToInt(2147483647.0), 2147483647);
}

TEST(Host_MathUtility, FmodKeepsTheDividendsSignAndGivesZeroForZeroDivisor)
{
    struct FCase { double X; double Y; double Expected; };
    // The result takes the sign of X whatever the sign of Y, so -10 mod 360 stays -10 and does not
    // become 350. A divisor of 1e-9 is treated like zero and gives 0.
    const FCase Cases[] = {
        {5.5, 2.0, 1.5}, {-5.5, 2.0, -1.5}, {5.5, -2.0, 1.5}, {370.0, 360.0, 10.0},
        {-10.0, 360.0, -10.0}, {0.0, 5.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 1e-9, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(FMath::Fmod(Case.X, Case.Y), Case.Expected) << Case.X << " mod " << Case.Y;
    }
    EXPECT_FLOAT_EQ(FMath::Fmod(-7.5f, 2.f), -1.5f);
    EXPECT_EQ(FMath::Fmod(3.f, 0.f), 0.f);
}

TEST(Host_MathUtility, FracIsAlwaysPositiveFractionalKeepsTheSign)
{
    // Frac measures up from the floor: -0.25 - (-1) = 0.75. Fractional measures from the truncated
    // value 0 and keeps -0.25.
    EXPECT_DOUBLE_EQ(FMath::Frac(-0.25), 0.75);
    EXPECT_DOUBLE_EQ(FMath::Fractional(-0.25), -0.25);
    EXPECT_DOUBLE_EQ(FMath::Frac(3.75), 0.75);
    double IntPart = 0.0;
    // Both parts carry the input's sign, so they add up to it again: -3 + -0.75 = -3.75.
    EXPECT_DOUBLE_EQ(FMath::Modf(-3.75, &IntPart), -0.75);
    EXPECT_DOUBLE_EQ(IntPart, -3.0);
}

TEST(Host_MathUtility, UnwindDegreesBringsAnglesIntoHalfTurnEitherWay)
{
    struct FCase { double Angle; double Expected; };
    // Both ends of the range are kept as they are, so 180 and -180 do not turn into one another.
    // Whole turns come off towards zero: 540 - 360 = 180, but -540 + 360 = -180.
    const FCase Cases[] = {
        {190.0, -170.0}, {-190.0, 170.0}, {180.0, 180.0}, {-180.0, -180.0}, {540.0, 180.0},
        {-540.0, -180.0}, {720.0, 0.0}, {359.0, -1.0}, {45.0, 45.0},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(FMath::UnwindDegrees(Case.Angle), Case.Expected) << Case.Angle;
    }
    // A huge angle must not loop for ever.
    const double Huge = FMath::UnwindDegrees(1e300);
    // At this size 1e300 - 360 is 1e300 again, so subtracting turns one by one would make no
    // progress. Just the range is checked, because the remainder of such a value means little.
    EXPECT_TRUE(Huge >= -180.0 && Huge <= 180.0);
    EXPECT_NEAR(FMath::UnwindRadians(2.5 * UE_DOUBLE_PI), 0.5 * UE_DOUBLE_PI, 1e-12);
    EXPECT_NEAR(FMath::UnwindRadians(-1.5 * UE_DOUBLE_PI), 0.5 * UE_DOUBLE_PI, 1e-12);
}

TEST(Host_MathUtility, DeltaAngleTakesTheShorterWayRound)
{
    // The plain difference is -340, and adding a whole turn gives 20. The result is signed:
    // positive means increasing the angle from the first to the second.
    EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(170.0, -170.0), 20.0);
    EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(-170.0, 170.0), -20.0);
    EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(10.0, 30.0), 20.0);
    EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(0.0, 710.0), -10.0);
}

TEST(Host_MathUtility, ClampAngleKeepsAnglesInsideAnArc)
{
    struct FCase { double Angle; double Min; double Max; double Expected; };
    // An angle outside the arc goes to the nearer end: 160 is 10 away from 170 but 30 away from
    // -170. When Min is greater than Max the arc runs through 180. In the last row both ends are
    // 170 away, and the tie goes to Max.
    const FCase Cases[] = {
        {370.0, 0.0, 20.0, 10.0},     // inside after a whole turn
        {30.0, 0.0, 20.0, 20.0},      // past the upper end
        {-30.0, 0.0, 20.0, 0.0},      // past the lower end
        {-175.0, 170.0, -170.0, -175.0}, // an arc across 180
        {160.0, 170.0, -170.0, 170.0},
        {0.0, 170.0, -170.0, -170.0}, // exactly opposite the arc's centre
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_NEAR(FMath::ClampAngle(Case.Angle, Case.Min, Case.Max), Case.Expected, 1e-9)
            << Case.Angle << " in [" << Case.Min << ", " << Case.Max << "]";
    }
}

TEST(Host_MathUtility, GridSnapRoundsHalvesUpAndIgnoresAZeroGrid)
{
    EXPECT_DOUBLE_EQ(FMath::GridSnap(12.0, 5.0), 10.0);
    // 12.5 / 5 is 2.5, which rounds up to 3 cells, or 15. On the negative side -2.5 rounds up to
    // -2 cells, so -12.5 snaps to -10 and not to -15.
    EXPECT_DOUBLE_EQ(FMath::GridSnap(12.5, 5.0), 15.0);
    EXPECT_DOUBLE_EQ(FMath::GridSnap(-12.5, 5.0), -10.0);
    EXPECT_DOUBLE_EQ(FMath::GridSnap(7.25, 0.0), 7.25);
}

TEST(Host_MathUtility, MappedRangeClampsOnlyWhenAsked)
{
    const FVector2D In(10.0, 20.0);
    const FVector2D Out(0.0, 100.0);
    // 12.5 lies a quarter of the way from 10 to 20, which gives 25. An input of 30 is at fraction
    // 2: clamping holds that at 1 and gives 100, while the unclamped form runs on to 200.
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, Out, 12.5), 25.0);
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, Out, 30.0), 100.0);
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, Out, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueUnclamped(In, Out, 30.0), 200.0);
    // An empty input range gives the output's start below it and its end from it on.
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(5.0, 5.0), Out, 4.0), 0.0);
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(5.0, 5.0), Out, 5.0), 100.0);
}

TEST(Host_MathUtility, ScalarHelpers)
{
    // Zero needs a check of its own, as the usual test Value & (Value - 1) gives 0 for it just as
    // for a real power of two.
    EXPECT_FALSE(FMath::IsPowerOfTwo(0));
    EXPECT_TRUE(FMath::IsPowerOfTwo(1));
    EXPECT_TRUE(FMath::IsPowerOfTwo(1024u));
    EXPECT_FALSE(FMath::IsPowerOfTwo(12));
    EXPECT_FALSE(FMath::IsPowerOfTwo(-4));
    EXPECT_EQ(FMath::DivideAndRoundUp(10, 3), 4);
    EXPECT_EQ(FMath::DivideAndRoundUp(9, 3), 3);
    // Rounding errors just outside [-1, 1] give the end of the range, not NaN.
    EXPECT_DOUBLE_EQ(FMath::Acos(1.0000001), 0.0);
    EXPECT_DOUBLE_EQ(FMath::Asin(-1.0000001), -UE_DOUBLE_HALF_PI);
    EXPECT_EQ(FMath::Max3(1, 7, 3), 7);
    EXPECT_EQ(FMath::Clamp(15, 0, 10), 10);
    EXPECT_DOUBLE_EQ(FMath::Max(2.5f, 3.0), 3.0);
    EXPECT_EQ(FMath::Sign(-0.0), 0.0);
    // These two lines bracket the default tolerance: a difference of 5e-9 passes and one of 2e-8
    // does not.
    EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 5e-9));
    EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.0 + 2e-8));
    EXPECT_DOUBLE_EQ(FMath::RadiansToDegrees(UE_DOUBLE_PI), 180.0);
}

TEST(Host_MathUtility, InterpolationEasesAndStopsAtTheTarget)
{
    EXPECT_DOUBLE_EQ(FMath::Lerp(10.0, 20.0, 0.25), 12.5);
    // With exponent 2 each half is a parabola: 0.5 * (2 * 0.25)^2 = 0.125, and the second half
    // mirrors it as 1 - 0.125.
    EXPECT_DOUBLE_EQ(FMath::InterpEaseInOut(0.0, 1.0, 0.25, 2.0), 0.125);
    EXPECT_DOUBLE_EQ(FMath::InterpEaseInOut(0.0, 1.0, 0.75, 2.0), 0.875);
    // The step is the remaining distance times delta time and speed: 10 * 0.1 * 2 = 2. Where time
    // times speed reaches 5, the step is held to the full distance so that it cannot overshoot. A
    // speed of 0 jumps straight to the target.
    EXPECT_NEAR(FMath::FInterpTo(0.0, 10.0, 0.1f, 2.f), 2.0, 1e-6);
    EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 1.f, 5.f), 10.0);
    EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 0.1f, 0.f), 10.0);
}

TEST(Host_MathUtility, RandomStreamsRepeatForASeed)
{
    FMath::RandInit(42);
    int32 First[8];
    for (int32& Value : First)
    {
        Value = FMath::Rand();
    }
    FMath::RandInit(42);
    for (int32 Value : First)
    {
        EXPECT_EQ(FMath::Rand(), Value);
    }

    FMath::SRandInit(7);
    const float A = FMath::SRand();
    // The seed is read between the two draws, so restarting from it must reproduce B, while
    // restarting from 7 must reproduce A. The floats are compared exactly because equal state has
    // to give equal bits.
    const int32 Resume = FMath::GetRandSeed();
    const float B = FMath::SRand();
    FMath::SRandInit(Resume);
    EXPECT_EQ(FMath::SRand(), B);
    FMath::SRandInit(7);
    EXPECT_EQ(FMath::SRand(), A);
}

TEST(Host_MathUtility, RandomRangesStayInsideTheirEnds)
{
    FMath::RandInit(1234);
    std::set<int32> Seen;
    for (int32 Draw = 0; Draw < 1000; ++Draw)
    {
        // The integer range includes both ends, and the set shows after the loop that 3, 4 and 5
        // all turned up. The floating ranges and RandHelper leave out their upper end.
        const int32 Value = FMath::RandRange(3, 5);
        ASSERT_TRUE(Value >= 3 && Value <= 5) << Value;
        Seen.insert(Value);
        const float F = FMath::FRand();
        ASSERT_TRUE(F >= 0.f && F < 1.f) << F;
        const float S = FMath::SRand();
        ASSERT_TRUE(S >= 0.f && S < 1.f) << S;
        const double D = FMath::RandRange(-2.0, 2.0);
        ASSERT_TRUE(D >= -2.0 && D < 2.0) << D;
        const int32 H = FMath::RandHelper(10);
        ASSERT_TRUE(H >= 0 && H < 10) << H;
    }
    EXPECT_EQ(Seen, (std::set<int32>{3, 4, 5}));
    // A reversed range gives its first argument, and a count of 0 gives 0 instead of dividing by
    // it.
    EXPECT_EQ(FMath::RandRange(5, 3), 5);
    EXPECT_EQ(FMath::RandHelper(0), 0);
    // The widest ranges must not overflow.
    FMath::RandRange(std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max());
    // The number of values here is 2^64, which does not fit even an unsigned 64-bit integer. The
    // result is dropped because any int64 is a valid answer.
    FMath::RandRange(std::numeric_limits<int64>::min(), std::numeric_limits<int64>::max());
}
} // namespace

TEST(Host_MathUtility, MinAndMaxOfMixedTypesWidenToTheCommonType)
{
    // 2^40 has only zeros in its low 32 bits, so narrowing it to int32 would give 0 and Max would
    // then return the wrong value. Likewise, comparing 2 and 2.5 as integers would lose the half.
    const int64 Big = int64(1) << 40;
    const int32 Small = -3;
    EXPECT_EQ(FMath::Min<int64>(Big, Small), -3);
    EXPECT_EQ(FMath::Max<int64>(Big, Small), Big);
    EXPECT_EQ(FMath::Min(Small, Big), -3);
    EXPECT_DOUBLE_EQ(FMath::Max(2, 2.5), 2.5);
}
