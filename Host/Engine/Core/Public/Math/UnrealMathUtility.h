/*
 * Gives the math types their scalar arithmetic, rounding, angle folding, interpolation and line
 * and plane queries, nearly all inline and without state; only the random functions carry
 * something from call to call. Integral arguments of the transcendental functions go to double
 * through TFloatFor, while float stays float. Conversions to integers end in SaturatingCast, and
 * the interpolating and range-mapping functions mostly blend through Lerp or a clamped step. The
 * segment distance and sphere tests all rest on ClosestPointOnSegment, so a change there reaches
 * each of them.
 */
#pragma once

// Scalar math, angle helpers, random numbers and the geometric queries of FMath.
// The geometric queries are templates over the vector's component type, so they are usable wherever the vector
// and plane types are complete (Math/Vector.h, Math/Plane.h) without this header depending on them.

#include "CoreTypes.h"
#include "Math/MathFwd.h"

#include <cmath>
#include <limits>
#include <type_traits>

// The f suffix makes these float constants. Used in double arithmetic they keep their float
// rounding: UE_KINDA_SMALL_NUMBER becomes about 0.0000999999997. Code that needs full double
// precision takes the UE_DOUBLE_ set.
#define UE_PI (3.1415926535897932f)
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_BIG_NUMBER (3.4e+38f)
// The largest finite float.
#define UE_MAX_FLT (3.402823466e+38f)
#define UE_EULERS_NUMBER (2.71828182845904523536f)
#define UE_INV_PI (0.31830988618f)
#define UE_HALF_PI (1.57079632679f)
#define UE_TWO_PI (6.28318530717f)
#define UE_SQRT_2 (1.4142135623730950488016887242097f)
#define UE_DELTA (0.00001f)

#define UE_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define UE_DOUBLE_BIG_NUMBER (3.4e+38)
#define UE_DOUBLE_HALF_PI (1.570796326794896619231321691639751442)
#define UE_DOUBLE_TWO_PI (6.283185307179586476925286766559005768)
#define UE_DOUBLE_INV_PI (0.31830988618379067154)

#define UE_THRESH_POINT_ON_PLANE (0.10f)
#define UE_THRESH_VECTOR_NORMALIZED (0.01f)
#define UE_THRESH_QUAT_NORMALIZED (0.01f)

// The names that older module code still spells without the prefix.
#define PI UE_PI
// These are macros, so the bare words are replaced in any code that follows this include, whatever
// its namespace; a variable named SMALL_NUMBER would not compile.
#define HALF_PI UE_HALF_PI
#define TWO_PI UE_TWO_PI
#define SMALL_NUMBER UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#define BIG_NUMBER UE_BIG_NUMBER
#define EULERS_NUMBER UE_EULERS_NUMBER
#define DOUBLE_PI UE_DOUBLE_PI
#define DOUBLE_SMALL_NUMBER UE_DOUBLE_SMALL_NUMBER
#define DOUBLE_KINDA_SMALL_NUMBER UE_DOUBLE_KINDA_SMALL_NUMBER
#define THRESH_VECTOR_NORMALIZED UE_THRESH_VECTOR_NORMALIZED
#define THRESH_QUAT_NORMALIZED UE_THRESH_QUAT_NORMALIZED

namespace UE::Math::Private
{
// Integral arguments of the transcendental functions are computed in double.
template <typename T>
using TFloatFor = std::conditional_t<std::is_floating_point_v<T>, T, double>;

// The common type is formed first: int with float gives float, float with double gives double, and
// only a pair whose common type is integral goes to double.
template <typename A, typename B>
using TFloatForPair = TFloatFor<std::common_type_t<A, B>>;

template <typename T>
constexpr T PiOf()
{
    // The float constant widened to double would be about 8.7e-8 too large, so only float itself
    // takes UE_PI.
    return std::is_same_v<T, float> ? T(UE_PI) : T(UE_DOUBLE_PI);
}

// Converting an out-of-range float to an integer is undefined; the host saturates instead and maps NaN to 0.
template <typename TInt, typename TFloat>
constexpr TInt SaturatingCast(TFloat Value)
{
    // NaN is the one value unequal to itself. It must be caught first, because it fails both range
    // tests below and would reach the cast.
    if (Value != Value)
    {
        return 0;
    }
    // The int32 maximum, 2147483647, has no exact float and becomes 2147483648 here. With >
    // instead of >= that very value would pass on to the cast, where it does not fit.
    if (Value >= TFloat(std::numeric_limits<TInt>::max()))
    {
        return std::numeric_limits<TInt>::max();
    }
    // The minimum is a power of two in magnitude and converts exactly, so the equal case returns
    // the same number the cast would.
    if (Value <= TFloat(std::numeric_limits<TInt>::min()))
    {
        return std::numeric_limits<TInt>::min();
    }
    // The cast drops the fraction towards zero, -2.7 giving -2, so callers that want another
    // rounding apply it before calling.
    return static_cast<TInt>(Value);
}

// Rounds halves up without the error of floor(X + 0.5), which turns the largest value below 0.5 into 1.
template <typename T>
T RoundHalfUp(T Value)
{
    const T Lower = std::floor(Value);
    // For -2.5 the floor is -3 and the difference 0.5, which gives -2. For an infinity the
    // difference is NaN, the test fails and the infinity itself is returned.
    return (Value - Lower >= T(0.5)) ? Lower + T(1) : Lower;
}

// An angle in degrees brought into [0, 360).
template <typename T>
T ClampAxis(T Angle)
{
    // fmod keeps the sign of the angle: -370 leaves -10, which the next step lifts to 350. NaN and
    // infinite angles come out as NaN.
    Angle = std::fmod(Angle, T(360));
    if (Angle < T(0))
    {
        Angle += T(360);
    }
    // A tiny negative remainder plus 360 rounds to 360 itself.
    return Angle >= T(360) ? T(0) : Angle;
}

// An angle in degrees brought into (-180, 180].
template <typename T>
T NormalizeAxis(T Angle)
{
    // Starting from [0, 360) a single subtraction is enough: -190 becomes 170 and stays, 270
    // becomes -90, and both 180 and -180 end as 180.
    Angle = ClampAxis(Angle);
    return Angle > T(180) ? Angle - T(360) : Angle;
}
} // namespace UE::Math::Private

struct CORE_API FMath
{
    // Basic arithmetic.

    template <typename T>
    static constexpr T Abs(const T A)
    {
        // A signed integer must lie above the lowest value of its type, whose negation does not
        // fit. NaN fails the test and is returned as it is.
        return (A < T(0)) ? -A : A;
    }

    template <typename T>
    static constexpr T Sign(const T A)
    {
        // Zero gives 0, and so does NaN, since it fails both comparisons.
        return (A > T(0)) ? T(1) : ((A < T(0)) ? T(-1) : T(0));
    }

    template <typename T>
    static constexpr T Max(const T A, const T B)
    {
        // Needs nothing of T but operator<. When the two compare equal, or either is NaN, the
        // result is B.
        return (B < A) ? A : B;
    }

    // Serves arguments of two different arithmetic types; the same-type case is excluded so that
    // it stays with the overload above. The usual conversions apply, so an int32 of -1 beside a
    // uint32 counts as 4294967295.
    template <typename T, typename U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && !std::is_same_v<T, U>)
    static constexpr std::common_type_t<T, U> Max(const T A, const U B)
    {
        using FCommon = std::common_type_t<T, U>;
        return Max<FCommon>(FCommon(A), FCommon(B)); // both converted, or an explicit Min<T> would recurse here
    }

    template <typename T>
    static constexpr T Min(const T A, const T B)
    {
        // As in Max, equal values and a NaN on either side give B, so the order of the arguments
        // decides what a NaN turns into.
        return (A < B) ? A : B;
    }

    template <typename T, typename U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && !std::is_same_v<T, U>)
    static constexpr std::common_type_t<T, U> Min(const T A, const U B)
    {
        using FCommon = std::common_type_t<T, U>;
        return Min<FCommon>(FCommon(A), FCommon(B)); // both converted, or an explicit Min<T> would recurse here
    }

    template <typename T>
    static constexpr T Max3(const T A, const T B, const T C)
    {
        return Max(Max(A, B), C);
    }

    template <typename T>
    static constexpr T Min3(const T A, const T B, const T C)
    {
        return Min(Min(A, B), C);
    }

    template <typename T>
    static constexpr T Clamp(const T X, const T MinValue, const T MaxValue)
    {
        // NaN fails both tests and comes out as MaxValue. If the ends are swapped, a value below
        // MinValue gives MinValue and any other number gives MaxValue.
        return (X < MinValue) ? MinValue : ((X < MaxValue) ? X : MaxValue);
    }

    template <typename T, typename U, typename V>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && std::is_arithmetic_v<V> &&
                 !(std::is_same_v<T, U> && std::is_same_v<T, V>))
    static constexpr std::common_type_t<T, U, V> Clamp(const T X, const U MinValue, const V MaxValue)
    {
        using R = std::common_type_t<T, U, V>;
        // All three are converted before the comparison, so Clamp(5, 0.5f, 2.f) works in float and
        // returns 2.f rather than an int.
        return Clamp<R>(R(X), R(MinValue), R(MaxValue));
    }

    template <typename T>
    static constexpr T Square(const T A)
    {
        // The product is formed in T's own arithmetic and must fit: 50000 squared is already
        // beyond int32.
        return A * A;
    }

    template <typename T>
    static constexpr T Cube(const T A)
    {
        return A * A * A;
    }

    // Powers, roots and logarithms.

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Sqrt(T Value)
    {
        // The result type follows TFloatFor: Sqrt(2) is a double and Sqrt(2.f) a float. A negative
        // value gives NaN.
        return std::sqrt(UE::Math::Private::TFloatFor<T>(Value));
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto InvSqrt(T Value)
    {
        using R = UE::Math::Private::TFloatFor<T>;
        // Zero gives infinity and a negative value NaN, so callers that may pass a zero length
        // test for it first.
        return R(1) / std::sqrt(R(Value));
    }

    template <typename T, typename U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U>)
    static auto Pow(T Base, U Exponent)
    {
        using R = UE::Math::Private::TFloatForPair<T, U>;
        // Pow(2, 0.5f) is computed in float, the common type of int and float. A negative base
        // with a fractional exponent gives NaN.
        return std::pow(R(Base), R(Exponent));
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Exp(T Value)
    {
        return std::exp(UE::Math::Private::TFloatFor<T>(Value));
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Exp2(T Value)
    {
        return std::exp2(UE::Math::Private::TFloatFor<T>(Value));
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Loge(T Value)
    {
        // Zero gives negative infinity and a negative value NaN.
        return std::log(UE::Math::Private::TFloatFor<T>(Value));
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Log2(T Value)
    {
        return std::log2(UE::Math::Private::TFloatFor<T>(Value));
    }

    template <typename T, typename U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U>)
    static auto LogX(T Base, U Value)
    {
        using R = UE::Math::Private::TFloatForPair<T, U>;
        // Change of base, with the base as the first argument: LogX(2, 8) is ln 8 / ln 2, or 3 up
        // to rounding. A base of 1 has logarithm 0 and leaves nothing valid to divide by.
        return std::log(R(Value)) / std::log(R(Base));
    }

    // Trigonometry, in radians.

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Sin(T Value)
    {
        return std::sin(UE::Math::Private::TFloatFor<T>(Value));
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Cos(T Value)
    {
        return std::cos(UE::Math::Private::TFloatFor<T>(Value));
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Tan(T Value)
    {
        return std::tan(UE::Math::Private::TFloatFor<T>(Value));
    }

    // Arguments a rounding error outside [-1, 1] give the end of the range rather than NaN.
    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Asin(T Value)
    {
        using R = UE::Math::Private::TFloatFor<T>;
        // The result is in [-pi/2, pi/2]. Because Clamp turns NaN into its upper end, a NaN
        // argument gives pi/2 here.
        return std::asin(Clamp(R(Value), R(-1), R(1)));
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Acos(T Value)
    {
        using R = UE::Math::Private::TFloatFor<T>;
        // The dot product of two unit vectors can come out as 1.0000001; clamped to 1 it gives the
        // angle 0. The result is in [0, pi].
        return std::acos(Clamp(R(Value), R(-1), R(1)));
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static auto Atan(T Value)
    {
        return std::atan(UE::Math::Private::TFloatFor<T>(Value));
    }

    template <typename T, typename U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U>)
    static auto Atan2(T Y, U X)
    {
        using R = UE::Math::Private::TFloatForPair<T, U>;
        // The signs of both arguments pick the quadrant, so Atan2(1, -1) is 3*pi/4, where the
        // arctangent of the quotient would give -pi/4.
        return std::atan2(R(Y), R(X));
    }

    // Both pointers are written without a test and must be valid. Value is passed by copy, so
    // either output may overwrite the variable the angle came from.
    template <typename T>
        requires std::is_floating_point_v<T>
    static void SinCos(T* ScalarSin, T* ScalarCos, T Value)
    {
        *ScalarSin = std::sin(Value);
        *ScalarCos = std::cos(Value);
    }

    // With just a float and a double overload, an integer argument is ambiguous and does not
    // compile: write 180.f or 180.0. The same holds for the rounding functions below.
    static constexpr float RadiansToDegrees(float RadVal) { return RadVal * (180.f / UE_PI); }
    static constexpr double RadiansToDegrees(double RadVal) { return RadVal * (180.0 / UE_DOUBLE_PI); }
    static constexpr float DegreesToRadians(float DegVal) { return DegVal * (UE_PI / 180.f); }
    static constexpr double DegreesToRadians(double DegVal) { return DegVal * (UE_DOUBLE_PI / 180.0); }

    // Rounding. The integer results saturate at the ends of their range.

    static float Floor(float F) { return std::floor(F); }
    static double Floor(double F) { return std::floor(F); }
    static float FloorToFloat(float F) { return std::floor(F); }
    static double FloorToFloat(double F) { return std::floor(F); }
    static double FloorToDouble(double F) { return std::floor(F); }
    // The floor comes before the cast because the cast alone would turn -0.5 into 0 instead of -1.
    // A value of 3e9 ends at 2147483647.
    static int32 FloorToInt32(float F) { return UE::Math::Private::SaturatingCast<int32>(std::floor(F)); }
    static int32 FloorToInt32(double F) { return UE::Math::Private::SaturatingCast<int32>(std::floor(F)); }
    static int64 FloorToInt64(double F) { return UE::Math::Private::SaturatingCast<int64>(std::floor(F)); }
    static int32 FloorToInt(float F) { return FloorToInt32(F); }
    // The width of the result follows the argument, int32 for float and int64 for double. Changing
    // a variable from float to double therefore also widens what FloorToInt, CeilToInt, RoundToInt
    // and TruncToInt return.
    static int64 FloorToInt(double F) { return FloorToInt64(F); }

    static float CeilToFloat(float F) { return std::ceil(F); }
    static double CeilToFloat(double F) { return std::ceil(F); }
    static double CeilToDouble(double F) { return std::ceil(F); }
    // Ceil gives -0.0 for -0.5, which the cast turns into a plain 0.
    static int32 CeilToInt32(float F) { return UE::Math::Private::SaturatingCast<int32>(std::ceil(F)); }
    static int32 CeilToInt32(double F) { return UE::Math::Private::SaturatingCast<int32>(std::ceil(F)); }
    static int64 CeilToInt64(double F) { return UE::Math::Private::SaturatingCast<int64>(std::ceil(F)); }
    static int32 CeilToInt(float F) { return CeilToInt32(F); }
    static int64 CeilToInt(double F) { return CeilToInt64(F); }

    // Halves go up, towards positive infinity: -2.5 rounds to -2.
    static float RoundToFloat(float F) { return UE::Math::Private::RoundHalfUp(F); }
    static double RoundToFloat(double F) { return UE::Math::Private::RoundHalfUp(F); }
    static double RoundToDouble(double F) { return UE::Math::Private::RoundHalfUp(F); }
    // Rounding happens in the argument's own type and the range check afterwards, so a value that
    // rounds up to the end of the range still saturates.
    static int32 RoundToInt32(float F) { return UE::Math::Private::SaturatingCast<int32>(RoundToFloat(F)); }
    static int32 RoundToInt32(double F) { return UE::Math::Private::SaturatingCast<int32>(RoundToDouble(F)); }
    static int64 RoundToInt64(double F) { return UE::Math::Private::SaturatingCast<int64>(RoundToDouble(F)); }
    static int32 RoundToInt(float F) { return RoundToInt32(F); }
    static int64 RoundToInt(double F) { return RoundToInt64(F); }

    // std::round sends halves away from zero: 2.5 gives 3 and -2.5 gives -3, where RoundToFloat
    // gives -2.
    static float RoundHalfFromZero(float F) { return std::round(F); }
    static double RoundHalfFromZero(double F) { return std::round(F); }
    // Halves go up in RoundToFloat, which for negatives is already towards zero. Positives are
    // mirrored to use the same rule: 2.5 becomes -2.5, rounds to -2 and returns as 2.
    static float RoundHalfToZero(float F) { return F < 0.f ? RoundToFloat(F) : -RoundToFloat(-F); }
    static double RoundHalfToZero(double F) { return F < 0.0 ? RoundToDouble(F) : -RoundToDouble(-F); }
    // Any fraction moves the value outwards: 2.1 gives 3 and -2.1 gives -3.
    static float RoundFromZero(float F) { return F < 0.f ? std::floor(F) : std::ceil(F); }
    static double RoundFromZero(double F) { return F < 0.0 ? std::floor(F) : std::ceil(F); }
    static float RoundToZero(float F) { return std::trunc(F); }
    static double RoundToZero(double F) { return std::trunc(F); }

    static float TruncToFloat(float F) { return std::trunc(F); }
    static double TruncToFloat(double F) { return std::trunc(F); }
    static double TruncToDouble(double F) { return std::trunc(F); }
    // No trunc is needed first, since the cast itself drops the fraction.
    static int32 TruncToInt32(float F) { return UE::Math::Private::SaturatingCast<int32>(F); }
    static int32 TruncToInt32(double F) { return UE::Math::Private::SaturatingCast<int32>(F); }
    static int64 TruncToInt64(double F) { return UE::Math::Private::SaturatingCast<int64>(F); }
    static int32 TruncToInt(float F) { return TruncToInt32(F); }
    static int64 TruncToInt(double F) { return TruncToInt64(F); }

    // The remainder with the sign of X, as C's fmod; a divisor too small to divide by gives 0.
    static float Fmod(float X, float Y) { return Abs(Y) <= UE_SMALL_NUMBER ? 0.f : std::fmod(X, Y); }
    static double Fmod(double X, double Y) { return Abs(Y) <= UE_DOUBLE_SMALL_NUMBER ? 0.0 : std::fmod(X, Y); }

    // In [0, 1) for every value: Frac(-0.25) is 0.75.
    static float Frac(float Value) { return Value - std::floor(Value); }
    static double Frac(double Value) { return Value - std::floor(Value); }
    // With the sign of the value: Fractional(-0.25) is -0.25.
    static float Fractional(float Value) { return Value - std::trunc(Value); }
    static double Fractional(double Value) { return Value - std::trunc(Value); }
    // Returns the fraction and writes the whole part, both with the sign of the input: -2.75 gives
    // -0.75 and writes -2. OutIntPart must be valid.
    static float Modf(float InValue, float* OutIntPart) { return std::modf(InValue, OutIntPart); }
    static double Modf(double InValue, double* OutIntPart) { return std::modf(InValue, OutIntPart); }

    // Comparisons and classification.

    template <typename T, typename U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U>)
    static bool IsNearlyEqual(T A, U B, double ErrorTolerance = UE_SMALL_NUMBER)
    {
        using R = UE::Math::Private::TFloatForPair<T, U>;
        // The tolerance is absolute and inclusive. Neighbouring floats near one million are 0.0625
        // apart, so there the default accepts only equal values. NaN is near nothing, not even
        // itself.
        return Abs(R(A) - R(B)) <= R(ErrorTolerance);
    }

    template <typename T>
        requires std::is_arithmetic_v<T>
    static bool IsNearlyZero(T Value, double ErrorTolerance = UE_SMALL_NUMBER)
    {
        using R = UE::Math::Private::TFloatFor<T>;
        return Abs(R(Value)) <= R(ErrorTolerance);
    }

    template <typename T>
        requires std::is_floating_point_v<T>
    static bool IsFinite(T Value)
    {
        return std::isfinite(Value);
    }

    template <typename T>
        requires std::is_floating_point_v<T>
    static bool IsNaN(T Value)
    {
        return std::isnan(Value);
    }

    // Zero is not a power of two.
    template <typename T>
        requires std::is_integral_v<T>
    static constexpr bool IsPowerOfTwo(T Value)
    {
        // Subtracting 1 flips the lowest set bit and those below it: 8 & 7 is 0, but 12 & 11 is 8.
        // The test for a positive value comes first, so the subtraction never starts from the
        // lowest integer.
        return Value > T(0) && (Value & (Value - T(1))) == T(0);
    }

    // Interpolation.

    template <typename T, typename U>
    static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        // Alpha is not clamped, so 1.5 goes half the range beyond B. The conversion back to T
        // truncates for integers: Lerp(0, 10, 0.25f) reaches 2.5 and returns 2.
        return T(A + Alpha * (B - A));
    }

    template <typename T>
    static T InterpEaseIn(const T& A, const T& B, double Alpha, double Exponent)
    {
        // With an exponent of 2, an Alpha of 0.5 becomes 0.25. Alpha belongs in [0, 1]; a negative
        // one with a fractional exponent gives NaN.
        return Lerp(A, B, Pow(Alpha, Exponent));
    }

    template <typename T>
    static T InterpEaseOut(const T& A, const T& B, double Alpha, double Exponent)
    {
        // The mirror image of easing in: with an exponent of 2, an Alpha of 0.5 becomes 1 - 0.25 =
        // 0.75.
        return Lerp(A, B, 1.0 - Pow(1.0 - Alpha, Exponent));
    }

    // Eases in over the first half of Alpha and out over the second.
    template <typename T>
    static T InterpEaseInOut(const T& A, const T& B, double Alpha, double Exponent)
    {
        // Each half is scaled to the full range of Pow and back, so the two meet at 0.5. With an
        // exponent of 2, an Alpha of 0.25 gives 0.125 and 0.75 gives 0.875.
        const double Eased = Alpha < 0.5 ? 0.5 * Pow(2.0 * Alpha, Exponent)
                                         : 1.0 - 0.5 * Pow(2.0 * (1.0 - Alpha), Exponent);
        return Lerp(A, B, Eased);
    }

    // Moves a part of the way to Target each call; a speed of 0 or less jumps there.
    template <typename T>
        requires std::is_floating_point_v<T>
    static T FInterpTo(T Current, std::type_identity_t<T> Target, float DeltaTime, float InterpSpeed)
    {
        if (InterpSpeed <= 0.f)
        {
            return Target;
        }
        const T Dist = Target - Current;
        // The distance is squared, so this snaps within about 0.0001 of the target. Without it the
        // shrinking steps would approach Target without a definite end.
        if (Square(Dist) < T(UE_SMALL_NUMBER))
        {
            return Target;
        }
        // From 0 to 10 with a time of 0.1 and a speed of 5 the factor is 0.5, so the calls give 5,
        // then 7.5. The clamp keeps a long frame from overshooting and a negative time from moving
        // away.
        return Current + Dist * T(Clamp(DeltaTime * InterpSpeed, 0.f, 1.f));
    }

    template <typename T>
    static UE::Math::TVector<T> VInterpTo(const UE::Math::TVector<T>& Current, const UE::Math::TVector<T>& Target,
                                          float DeltaTime, float InterpSpeed)
    {
        if (InterpSpeed <= 0.f)
        {
            return Target;
        }
        const UE::Math::TVector<T> Dist = Target - Current;
        // The squared distance is compared with 0.0001, so vectors snap within about 0.01 of the
        // target, sooner than the scalar version does.
        if (Dist.SizeSquared() < T(UE_KINDA_SMALL_NUMBER))
        {
            return Target;
        }
        return Current + Dist * T(Clamp(DeltaTime * InterpSpeed, 0.f, 1.f));
    }

    // Turns along the shorter way round on each axis.
    template <typename T>
    static UE::Math::TRotator<T> RInterpTo(const UE::Math::TRotator<T>& Current, const UE::Math::TRotator<T>& Target,
                                           float DeltaTime, float InterpSpeed)
    {
        // Tested before the speed, so a frame of zero length leaves the rotator where it is even
        // when the speed is 0. FInterpTo and VInterpTo would jump to the target in that case.
        if (DeltaTime == 0.f || Current == Target)
        {
            return Current;
        }
        if (InterpSpeed <= 0.f)
        {
            return Target;
        }
        // Normalising the difference picks the shorter way: from yaw 170 to -170 it is -340, which
        // becomes 20, and a half step then ends at 180.
        const UE::Math::TRotator<T> Delta = (Target - Current).GetNormalized();
        if (Delta.IsNearlyZero())
        {
            // Angles a whole turn apart also arrive here, so the result takes Target's own
            // numbers: from yaw 10 to yaw 370 it is 370, not normalised.
            return Target;
        }
        return (Current + Delta * T(Clamp(DeltaTime * InterpSpeed, 0.f, 1.f))).GetNormalized();
    }

    // Angles.

    // Into [-180, 180]; each end stays where it is.
    template <typename T>
        requires std::is_floating_point_v<T>
    static T UnwindDegrees(T A)
    {
        // The remainder is strictly between -360 and 360, so one correction of a full turn
        // suffices: 270 becomes -90, while 540 leaves 180 and -540 leaves -180.
        A = std::fmod(A, T(360));
        if (A > T(180))
        {
            A -= T(360);
        }
        else if (A < T(-180))
        {
            A += T(360);
        }
        return A;
    }

    // Into [-pi, pi].
    template <typename T>
        requires std::is_floating_point_v<T>
    static T UnwindRadians(T A)
    {
        // The constant has T's own precision, so the remainder and both comparisons agree on where
        // half a turn lies.
        constexpr T Pi = UE::Math::Private::PiOf<T>();
        A = std::fmod(A, T(2) * Pi);
        if (A > Pi)
        {
            A -= T(2) * Pi;
        }
        else if (A < -Pi)
        {
            A += T(2) * Pi;
        }
        return A;
    }

    // The signed turn from A1 to A2 the shorter way round.
    template <typename T>
        requires std::is_floating_point_v<T>
    static T FindDeltaAngleDegrees(T A1, std::type_identity_t<T> A2)
    {
        // From 350 to 10 the difference of -340 unwinds to 20. For exact opposites the sign
        // follows the subtraction: 0 to 180 gives 180, and 180 to 0 gives -180.
        return UnwindDegrees(A2 - A1);
    }

    template <typename T>
        requires std::is_floating_point_v<T>
    static T FindDeltaAngleRadians(T A1, std::type_identity_t<T> A2)
    {
        return UnwindRadians(A2 - A1);
    }

    // Keeps an angle inside the arc from MinAngleDegrees clockwise to MaxAngleDegrees, snapping to the nearer end;
    // the result is in (-180, 180].
    template <typename T>
        requires std::is_floating_point_v<T>
    static T ClampAngle(T AngleDegrees, std::type_identity_t<T> MinAngleDegrees,
                        std::type_identity_t<T> MaxAngleDegrees)
    {
        using namespace UE::Math::Private;
        // Half the width of the arc. For 170 to -170 the difference of -340 wraps to 20, so this
        // is 10 and the centre below is 180. Ends a full 360 apart wrap to a width of 0, which
        // leaves an arc of one angle.
        const T MaxDelta = ClampAxis(MaxAngleDegrees - MinAngleDegrees) * T(0.5);
        const T RangeCenter = ClampAxis(MinAngleDegrees + MaxDelta);
        // A signed distance from the centre lets one comparison per side find the nearer end. In
        // the arc from 170 to -170, an angle of 160 lies at -20, beyond -10, and snaps to 170;
        // -175 lies at 5 and is kept.
        const T DeltaFromCenter = NormalizeAxis(AngleDegrees - RangeCenter);
        if (DeltaFromCenter > MaxDelta)
        {
            return NormalizeAxis(RangeCenter + MaxDelta);
        }
        if (DeltaFromCenter < -MaxDelta)
        {
            return NormalizeAxis(RangeCenter - MaxDelta);
        }
        return NormalizeAxis(AngleDegrees);
    }

    // Ranges.

    // Where Value lies between the two ends, as a fraction; an empty range gives 0 below its end and 1 from it on.
    template <typename T>
        requires std::is_floating_point_v<T>
    static T GetRangePct(T MinValue, std::type_identity_t<T> MaxValue, std::type_identity_t<T> Value)
    {
        const T Divisor = MaxValue - MinValue;
        // A width of about 1e-8 or less counts as empty, which keeps the division below from
        // blowing up.
        if (IsNearlyZero(Divisor))
        {
            return Value >= MaxValue ? T(1) : T(0);
        }
        // Not clamped, and a reversed range works too: from 10 to 0, the value 2.5 gives -7.5 /
        // -10 = 0.75.
        return (Value - MinValue) / Divisor;
    }

    template <typename T>
    static T GetMappedRangeValueUnclamped(const UE::Math::TVector2<T>& InputRange,
                                          const UE::Math::TVector2<T>& OutputRange, std::type_identity_t<T> Value)
    {
        // X is the start and Y the end of each range. Mapping 15 from (0, 10) to (100, 200) gives
        // the fraction 1.5 and so 250.
        return Lerp(OutputRange.X, OutputRange.Y, GetRangePct(InputRange.X, InputRange.Y, Value));
    }

    template <typename T>
    static T GetMappedRangeValueClamped(const UE::Math::TVector2<T>& InputRange,
                                        const UE::Math::TVector2<T>& OutputRange, std::type_identity_t<T> Value)
    {
        // The fraction is clamped rather than the result, so an output range that runs downwards
        // needs no special case.
        const T Pct = Clamp(GetRangePct(InputRange.X, InputRange.Y, Value), T(0), T(1));
        return Lerp(OutputRange.X, OutputRange.Y, Pct);
    }

    template <typename T>
        requires std::is_integral_v<T>
    static constexpr T DivideAndRoundUp(T Dividend, T Divisor)
    {
        // For a dividend of 0 or more and a positive divisor, whose sum must fit in T: 10 by 4 is
        // 13 / 4 = 3, and 8 by 4 is 11 / 4 = 2.
        return (Dividend + Divisor - T(1)) / Divisor;
    }

    template <typename T>
        requires std::is_integral_v<T>
    static constexpr T DivideAndRoundDown(T Dividend, T Divisor)
    {
        return Dividend / Divisor;
    }

    // The nearest multiple of Grid, halves going up; a zero grid leaves the value alone.
    template <typename T>
        requires std::is_floating_point_v<T>
    static T GridSnap(T Location, std::type_identity_t<T> Grid)
    {
        // With a grid of 5, 7 gives floor(9.5 / 5) = 1 and so 5, while 7.5 gives floor(10 / 5) = 2
        // and so 10.
        return Grid == T(0) ? Location : std::floor((Location + T(0.5) * Grid) / Grid) * Grid;
    }

    // Random numbers. One seedable stream serves Rand, FRand and the ranges; SRand has a stream of its own.
    // Both are deterministic for a seed, so tests seed them for a known sequence.

    static void RandInit(int32 Seed);
    // In [0, 0x7fffffff].
    static int32 Rand();
    // In [0, 1).
    static float FRand();
    static bool RandBool();
    // In [0, A - 1]; 0 when A is 0 or less.
    static int32 RandHelper(int32 A);
    static int64 RandHelper64(int64 A);
    // Both ends included.
    static int32 RandRange(int32 Min, int32 Max);
    static int64 RandRange(int64 Min, int64 Max);
    // In [Min, Max).
    static float RandRange(float Min, float Max);
    static double RandRange(double Min, double Max);
    // The argument types choose the range rule: RandRange(1, 6) takes the integer form and can
    // return 6, while this one excludes Max. Integer arguments to FRandRange are ambiguous and do
    // not compile.
    static float FRandRange(float Min, float Max) { return RandRange(Min, Max); }
    static double FRandRange(double Min, double Max) { return RandRange(Min, Max); }
    static void SRandInit(int32 Seed);
    static int32 GetRandSeed();
    // In [0, 1).
    static float SRand();

    // Lines, segments and planes.

    // True when the segment crosses or touches the plane; a segment lying in the plane meets it at StartPoint.
    template <typename T>
    static bool SegmentPlaneIntersection(const UE::Math::TVector<T>& StartPoint, const UE::Math::TVector<T>& EndPoint,
                                         const UE::Math::TPlane<T>& Plane,
                                         UE::Math::TVector<T>& OutIntersectionPoint)
    {
        const T StartSide = Plane.PlaneDot(StartPoint);
        const T EndSide = Plane.PlaneDot(EndPoint);
        // Strict comparisons let a segment with one end exactly on the plane through. On false,
        // OutIntersectionPoint is left untouched.
        if ((StartSide > T(0) && EndSide > T(0)) || (StartSide < T(0) && EndSide < T(0)))
        {
            return false;
        }
        // After the test above, equal sides can only both be 0. Leaving here also keeps the
        // division below from being 0 / 0.
        if (StartSide == EndSide)
        {
            OutIntersectionPoint = StartPoint;
            return true;
        }
        // The sides now differ and do not share a sign, so Alpha stays within [0, 1]: sides of 3
        // and -1 give 3 / 4 = 0.75.
        const T Alpha = StartSide / (StartSide - EndSide);
        OutIntersectionPoint = StartPoint + (EndPoint - StartPoint) * Alpha;
        return true;
    }

    // The point where the infinite line through the two points meets the plane. A line parallel to the plane has
    // none: the result is then not finite.
    template <typename T>
    static UE::Math::TVector<T> LinePlaneIntersection(const UE::Math::TVector<T>& Point1,
                                                      const UE::Math::TVector<T>& Point2,
                                                      const UE::Math::TVector<T>& PlaneOrigin,
                                                      const UE::Math::TVector<T>& PlaneNormal)
    {
        const UE::Math::TVector<T> Direction = Point2 - Point1;
        // The quotient counts Directions from Point1, and the length of PlaneNormal cancels out.
        // From height 10 through height 8 to a plane at height 0 it is -10 / -2 = 5, well past
        // Point2.
        return Point1 + Direction * (((PlaneOrigin - Point1) | PlaneNormal) / (Direction | PlaneNormal));
    }

    template <typename T>
    static UE::Math::TVector<T> LinePlaneIntersection(const UE::Math::TVector<T>& Point1,
                                                      const UE::Math::TVector<T>& Point2,
                                                      const UE::Math::TPlane<T>& Plane)
    {
        const UE::Math::TVector<T> Direction = Point2 - Point1;
        return Point1 + Direction * (-Plane.PlaneDot(Point1) / (Direction | Plane.GetNormal()));
    }

    // How many RayDirections from RayOrigin the plane lies; not finite for a ray parallel to it.
    template <typename T>
    static T RayPlaneIntersectionParam(const UE::Math::TVector<T>& RayOrigin,
                                       const UE::Math::TVector<T>& RayDirection, const UE::Math::TPlane<T>& Plane)
    {
        // The unit is the length of RayDirection, so the result is a distance only for a unit
        // direction. A negative value means the plane lies behind the origin.
        return -Plane.PlaneDot(RayOrigin) / (RayDirection | Plane.GetNormal());
    }

    template <typename T>
    static UE::Math::TVector<T> RayPlaneIntersection(const UE::Math::TVector<T>& RayOrigin,
                                                     const UE::Math::TVector<T>& RayDirection,
                                                     const UE::Math::TPlane<T>& Plane)
    {
        // The parameter is used whatever its sign, so the point can lie behind RayOrigin; callers
        // that want only hits ahead check the parameter themselves.
        return RayOrigin + RayDirection * RayPlaneIntersectionParam(RayOrigin, RayDirection, Plane);
    }

    // Distance from Point to the infinite line through Origin along Direction (any length; a zero direction
    // leaves only Origin).
    template <typename T>
    static T PointDistToLine(const UE::Math::TVector<T>& Point, const UE::Math::TVector<T>& Direction,
                             const UE::Math::TVector<T>& Origin, UE::Math::TVector<T>& OutClosestPoint)
    {
        const UE::Math::TVector<T> SafeDir = Direction.GetSafeNormal();
        // With a unit direction the dot product is the distance along the line. For the point (3,
        // 4, 0) and the X axis it is 3, so the closest point is (3, 0, 0) and the distance 4.
        OutClosestPoint = Origin + SafeDir * ((Point - Origin) | SafeDir);
        return (OutClosestPoint - Point).Size();
    }

    template <typename T>
    static T PointDistToLine(const UE::Math::TVector<T>& Point, const UE::Math::TVector<T>& Direction,
                             const UE::Math::TVector<T>& Origin)
    {
        UE::Math::TVector<T> ClosestPoint;
        return PointDistToLine(Point, Direction, Origin, ClosestPoint);
    }

    template <typename T>
    static UE::Math::TVector<T> ClosestPointOnSegment(const UE::Math::TVector<T>& Point,
                                                      const UE::Math::TVector<T>& StartPoint,
                                                      const UE::Math::TVector<T>& EndPoint)
    {
        const UE::Math::TVector<T> Segment = EndPoint - StartPoint;
        const T LengthSquared = Segment.SizeSquared();
        // A segment whose ends coincide would divide 0 by 0 below.
        if (LengthSquared == T(0))
        {
            return StartPoint;
        }
        // Dividing by the squared length gives the fraction along the segment without a square
        // root. On a segment from 0 to 10 along X, a point at 12 gives 120 / 100 = 1.2, clamped to
        // the end point.
        const T Alpha = Clamp(((Point - StartPoint) | Segment) / LengthSquared, T(0), T(1));
        return StartPoint + Segment * Alpha;
    }

    // The engine's name for the closest point on the segment between the two line points.
    template <typename T>
    static UE::Math::TVector<T> ClosestPointOnLine(const UE::Math::TVector<T>& LineStart,
                                                   const UE::Math::TVector<T>& LineEnd,
                                                   const UE::Math::TVector<T>& Point)
    {
        // Point comes last here but first in ClosestPointOnSegment. All three share one type, so a
        // mistaken order still compiles.
        return ClosestPointOnSegment(Point, LineStart, LineEnd);
    }

    template <typename T>
    static UE::Math::TVector<T> ClosestPointOnInfiniteLine(const UE::Math::TVector<T>& LineStart,
                                                           const UE::Math::TVector<T>& LineEnd,
                                                           const UE::Math::TVector<T>& Point)
    {
        UE::Math::TVector<T> ClosestPoint;
        // Called for its output point alone. When both line points coincide the direction is zero
        // and the result is LineStart.
        PointDistToLine(Point, LineEnd - LineStart, LineStart, ClosestPoint);
        return ClosestPoint;
    }

    template <typename T>
    static T PointDistToSegmentSquared(const UE::Math::TVector<T>& Point, const UE::Math::TVector<T>& StartPoint,
                                       const UE::Math::TVector<T>& EndPoint)
    {
        // Left squared so that a comparison with a squared radius, as in LineSphereIntersection,
        // needs no root.
        return (Point - ClosestPointOnSegment(Point, StartPoint, EndPoint)).SizeSquared();
    }

    template <typename T>
    static T PointDistToSegment(const UE::Math::TVector<T>& Point, const UE::Math::TVector<T>& StartPoint,
                                const UE::Math::TVector<T>& EndPoint)
    {
        return Sqrt(PointDistToSegmentSquared(Point, StartPoint, EndPoint));
    }

    // True when some point of the segment from Start along the unit Dir for Length lies in the ball, including a
    // segment that starts inside it.
    template <typename T>
    static bool LineSphereIntersection(const UE::Math::TVector<T>& Start, const UE::Math::TVector<T>& Dir,
                                       std::type_identity_t<T> Length, const UE::Math::TVector<T>& Origin,
                                       std::type_identity_t<T> Radius)
    {
        // Touching counts: a segment from 0 to 10 along X and a ball of radius 2 centred at 12
        // compare 4 <= 4. A Dir that is not of unit length would scale the reach of the segment.
        return PointDistToSegmentSquared(Origin, Start, Start + Dir * Length) <= Square(Radius);
    }
};
