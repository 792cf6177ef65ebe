/*
 * Offers two ways of reading a value. LexFromString always writes a result, clamping integers to
 * the target type, while LexTryParseString requires the whole trimmed text to be valid and leaves
 * the output untouched when it returns false. Printing goes through Printf, with SanitizeFloat
 * removing surplus zeros afterwards. The many overloads only choose a format or a template
 * instance, so changes to parsing belong in the templates.
 */
#include "Containers/UnrealString.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

// Numbers to and from FString.

namespace
{
    // The trimmed text when it is plain ASCII, which is all a number can be.
    bool TrimmedAscii(const TCHAR* Buffer, std::string& Out)
    {
        // Trailing blanks have to go because the parsers treat any leftover character as an error;
        // " 42 " is therefore accepted.
        const FString Trimmed = FString(Buffer).TrimStartAndEnd();
        Out.clear();
        for (const TCHAR Char : Trimmed)
        {
            if (!FChar::IsAscii(Char))
            {
                return false;
            }
            Out.push_back(char(Char));
        }
        // Callers rely on blank text failing here. On an empty string strtoll returns 0 with End
        // at the terminator, which would pass their leftover test.
        return !Out.empty();
    }

    template <typename IntType>
    bool TryParseInteger(IntType& OutValue, const TCHAR* Buffer)
    {
        std::string Text;
        if (!Buffer || !TrimmedAscii(Buffer, Text))
        {
            return false;
        }
        char* End = nullptr;
        // strtoll and strtoull set errno on overflow but do not clear it on success, so an old
        // error would look like a new one.
        errno = 0;
        if constexpr (std::is_signed_v<IntType>)
        {
            const long long Value = std::strtoll(Text.c_str(), &End, 10);
            // Three ways to fail: the text overflows long long, something is left over as in
            // "12abc", or the value does not fit IntType, such as "300" for int8.
            if (errno || *End || Value < std::numeric_limits<IntType>::min() || Value > std::numeric_limits<IntType>::max())
            {
                return false;
            }
            OutValue = IntType(Value);
        }
        else
        {
            // strtoull wraps "-1" to the maximum, so a sign is refused before it sees the text.
            if (Text[0] == '-')
            {
                return false;
            }
            const unsigned long long Value = std::strtoull(Text.c_str(), &End, 10);
            if (errno || *End || Value > std::numeric_limits<IntType>::max())
            {
                return false;
            }
            OutValue = IntType(Value);
        }
        return true;
    }

    template <typename FloatType>
    bool TryParseFloat(FloatType& OutValue, const TCHAR* Buffer)
    {
        std::string Text;
        if (!Buffer || !TrimmedAscii(Buffer, Text))
        {
            return false;
        }
        char* End = nullptr;
        const double Value = std::strtod(Text.c_str(), &End);
        // Only leftover text is refused. Exponents, "inf" and "nan" are accepted as strtod reads
        // them, and "1e999" gives infinity.
        if (*End)
        {
            return false;
        }
        // The float overload parses as double and narrows here, so rounding to float does not
        // count as a failure.
        OutValue = FloatType(Value);
        return true;
    }

    template <typename IntType>
    void FromStringInteger(IntType& OutValue, const TCHAR* Buffer)
    {
        if constexpr (std::is_signed_v<IntType>)
        {
            const int64 Value = FCString::Atoi64(Buffer);
            // Clamping before the cast keeps a large value from wrapping: 300 becomes 127 for
            // int8, and -200 becomes -128.
            OutValue = IntType(std::clamp<int64>(Value, std::numeric_limits<IntType>::min(), std::numeric_limits<IntType>::max()));
        }
        else
        {
            // An unsigned value only needs the upper limit: 300 becomes 255 for uint8.
            OutValue = IntType(std::min<uint64>(FCString::Strtoui64(Buffer, nullptr, 10), std::numeric_limits<IntType>::max()));
        }
    }
}

bool FString::IsNumeric() const
{
    return !IsEmpty() && FCString::IsNumeric(**this);
}

FString FString::FromInt(int32 Num)
{
    return Printf(TEXT("%d"), Num);
}

FString FString::SanitizeFloat(double InFloat, int32 InMinFractionalDigits)
{
    // Infinity and nan are handled first because "%f" prints them without a decimal point, which
    // the trimming below depends on.
    if (std::isnan(InFloat))
    {
        return FString(TEXT("nan"));
    }
    if (std::isinf(InFloat))
    {
        return FString(InFloat < 0 ? TEXT("-inf") : TEXT("inf"));
    }
    // "%f" gives six decimals, so anything finer is rounded away before trimming starts.
    FString Result = Printf(TEXT("%f"), InFloat);
    int32 Point = INDEX_NONE;
    Result.FindChar(TEXT('.'), Point);
    // The shortest length allowed, counting the point. For 1.5 with one digit wanted, "1.500000"
    // has Point 1 and MinLength 3, so trimming stops at "1.5".
    const int32 MinLength = Point + 1 + std::max(InMinFractionalDigits, 0);
    int32 Length = Result.Len();
    while (Length > MinLength && Result[Length - 1] == TEXT('0'))
    {
        --Length;
    }
    // Only with no fractional digits wanted can the point end the text; it goes too.
    if (Length == Point + 1)
    {
        --Length;
    }
    Result.LeftInline(Length);
    // Runs only when more than the six printed decimals are wanted: 1.5 with eight digits becomes
    // "1.50000000".
    while (InMinFractionalDigits > 0 && Result.Len() < MinLength)
    {
        Result.AppendChar(TEXT('0'));
    }
    return Result;
}

FString LexToString(bool Value)
{
    return FString(Value ? TEXT("true") : TEXT("false"));
}

// Types smaller than int are promoted when passed to Printf, so "%d" suits int8 and int16, and
// "%u" the small unsigned types.
FString LexToString(int8 Value)
{
    return FString::Printf(TEXT("%d"), Value);
}

FString LexToString(int16 Value)
{
    return FString::Printf(TEXT("%d"), Value);
}

FString LexToString(int32 Value)
{
    return FString::Printf(TEXT("%d"), Value);
}

// int64 may be a different type from long long on some platforms, and "%lld" reads a long long, so
// the cast keeps the two matched.
FString LexToString(int64 Value)
{
    return FString::Printf(TEXT("%lld"), static_cast<long long>(Value));
}

FString LexToString(uint8 Value)
{
    return FString::Printf(TEXT("%u"), Value);
}

FString LexToString(uint16 Value)
{
    return FString::Printf(TEXT("%u"), Value);
}

FString LexToString(uint32 Value)
{
    return FString::Printf(TEXT("%u"), Value);
}

FString LexToString(uint64 Value)
{
    return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Value));
}

// Keeps all six decimals, so 1.5 gives "1.500000"; LexToSanitizedString trims them.
FString LexToString(float Value)
{
    return FString::Printf(TEXT("%f"), Value);
}

FString LexToString(double Value)
{
    return FString::Printf(TEXT("%f"), Value);
}

FString LexToString(const TCHAR* Value)
{
    return FString(Value);
}

FString LexToString(const FString& Value)
{
    return Value;
}

// Hands over the temporary's buffer instead of copying the text.
FString LexToString(FString&& Value)
{
    return MoveTemp(Value);
}

FString LexToSanitizedString(float Value)
{
    return FString::SanitizeFloat(Value);
}

FString LexToSanitizedString(double Value)
{
    return FString::SanitizeFloat(Value);
}

void LexFromString(bool& OutValue, const TCHAR* Buffer)
{
    OutValue = FCString::ToBool(Buffer);
}

void LexFromString(int8& OutValue, const TCHAR* Buffer)
{
    FromStringInteger(OutValue, Buffer);
}

void LexFromString(int16& OutValue, const TCHAR* Buffer)
{
    FromStringInteger(OutValue, Buffer);
}

void LexFromString(int32& OutValue, const TCHAR* Buffer)
{
    FromStringInteger(OutValue, Buffer);
}

void LexFromString(int64& OutValue, const TCHAR* Buffer)
{
    FromStringInteger(OutValue, Buffer);
}

void LexFromString(uint8& OutValue, const TCHAR* Buffer)
{
    FromStringInteger(OutValue, Buffer);
}

void LexFromString(uint16& OutValue, const TCHAR* Buffer)
{
    FromStringInteger(OutValue, Buffer);
}

void LexFromString(uint32& OutValue, const TCHAR* Buffer)
{
    FromStringInteger(OutValue, Buffer);
}

void LexFromString(uint64& OutValue, const TCHAR* Buffer)
{
    FromStringInteger(OutValue, Buffer);
}

void LexFromString(float& OutValue, const TCHAR* Buffer)
{
    OutValue = FCString::Atof(Buffer);
}

void LexFromString(double& OutValue, const TCHAR* Buffer)
{
    OutValue = FCString::Atod(Buffer);
}

void LexFromString(FString& OutValue, const TCHAR* Buffer)
{
    OutValue = Buffer;
}

// Trims first and compares with FString's case-insensitive ==, so " Off " is accepted. Null
// becomes an empty string, which matches nothing.
bool LexTryParseString(bool& OutValue, const TCHAR* Buffer)
{
    static constexpr const TCHAR* TrueWords[] = {TEXT("true"), TEXT("yes"), TEXT("on"), TEXT("1")};
    static constexpr const TCHAR* FalseWords[] = {TEXT("false"), TEXT("no"), TEXT("off"), TEXT("0")};
    const FString Trimmed = FString(Buffer).TrimStartAndEnd();
    // One index walks both lists, so they must stay the same length.
    for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(TrueWords)); ++Index)
    {
        if (Trimmed == TrueWords[Index] || Trimmed == FalseWords[Index])
        {
            OutValue = Trimmed == TrueWords[Index];
            return true;
        }
    }
    return false;
}

bool LexTryParseString(int8& OutValue, const TCHAR* Buffer)
{
    return TryParseInteger(OutValue, Buffer);
}

bool LexTryParseString(int16& OutValue, const TCHAR* Buffer)
{
    return TryParseInteger(OutValue, Buffer);
}

bool LexTryParseString(int32& OutValue, const TCHAR* Buffer)
{
    return TryParseInteger(OutValue, Buffer);
}

bool LexTryParseString(int64& OutValue, const TCHAR* Buffer)
{
    return TryParseInteger(OutValue, Buffer);
}

bool LexTryParseString(uint8& OutValue, const TCHAR* Buffer)
{
    return TryParseInteger(OutValue, Buffer);
}

bool LexTryParseString(uint16& OutValue, const TCHAR* Buffer)
{
    return TryParseInteger(OutValue, Buffer);
}

bool LexTryParseString(uint32& OutValue, const TCHAR* Buffer)
{
    return TryParseInteger(OutValue, Buffer);
}

bool LexTryParseString(uint64& OutValue, const TCHAR* Buffer)
{
    return TryParseInteger(OutValue, Buffer);
}

bool LexTryParseString(float& OutValue, const TCHAR* Buffer)
{
    return TryParseFloat(OutValue, Buffer);
}

bool LexTryParseString(double& OutValue, const TCHAR* Buffer)
{
    return TryParseFloat(OutValue, Buffer);
}
