/*
 * PrintfVarArgs copies literal text up to each '%', lets ReadSpec parse one conversion into an
 * FSpec, and has AppendConversion render it. The arguments come from one va_list passed by
 * reference, so they must be read strictly in the order width, precision, value, and with the type
 * that the length modifier names. Numbers go through snprintf, while strings and characters are
 * cut and padded here. An unknown conversion is copied out as written and takes no value argument.
 */
#include "Containers/UnrealString.h"

#include "Containers/StringConv.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The formatter under FString::Printf. It reads TCHAR formats itself and hands each number to snprintf with an
// equivalent narrow conversion, so numbers come out exactly as C prints them.

namespace
{
    enum class ELength
    {
        None,
        Char,
        Short,
        Long,
        LongLong,
        Size,
        Max,
        PtrDiff,
        LongDouble,
    };

    struct FSpec
    {
        std::string Flags;
        // -1 means not given, for width and precision alike. It has to differ from 0, because
        // "%.0f" and "%f" print differently.
        int32 Width = -1;
        int32 Precision = -1;
        ELength Length = ELength::None;
        // The modifier as it was spelled, so that Narrow can repeat it and snprintf expects the
        // same type that was read from the arguments.
        std::string LengthText;
        TCHAR Conversion = 0;

        bool HasFlag(char Flag) const
        {
            return Flags.find(Flag) != std::string::npos;
        }

        // Rebuilds the conversion for snprintf. A '*' has already been replaced by its value, so
        // exactly one argument remains to pass: "%-*.2f" with a width of 8 becomes "%-8.2f".
        std::string Narrow() const
        {
            std::string Result = "%" + Flags;
            if (Width >= 0)
            {
                Result += std::to_string(Width);
            }
            if (Precision >= 0)
            {
                Result += '.';
                Result += std::to_string(Precision);
            }
            return Result + LengthText + char(Conversion);
        }
    };

    bool IsFlag(TCHAR Char)
    {
        return Char == TEXT('-') || Char == TEXT('+') || Char == TEXT(' ') || Char == TEXT('#') || Char == TEXT('0');
    }

    // Returns 0 when there are no digits, which makes "%.f" mean precision 0, as in C. Large
    // numbers stop at 0x7fffffff, and the int64 arithmetic keeps the multiplication from
    // overflowing before that limit is applied.
    int32 ReadNumber(const TCHAR*& Fmt)
    {
        int64 Value = 0;
        while (FChar::IsDigit(*Fmt))
        {
            Value = std::min<int64>(Value * 10 + (*Fmt++ - TEXT('0')), 0x7fffffff);
        }
        return int32(Value);
    }

    void ReadLength(const TCHAR*& Fmt, FSpec& Spec)
    {
        struct FLengthName
        {
            const TCHAR* Text;
            ELength Length;
        };
        // The first match wins, so the two-letter names must come before their one-letter
        // prefixes. Otherwise "%lld" would match "l" and leave the second 'l' to be taken for the
        // conversion.
        static constexpr FLengthName Names[] = {
            {TEXT("hh"), ELength::Char}, {TEXT("ll"), ELength::LongLong}, {TEXT("h"), ELength::Short},
            {TEXT("l"), ELength::Long},  {TEXT("z"), ELength::Size},      {TEXT("j"), ELength::Max},
            {TEXT("t"), ELength::PtrDiff}, {TEXT("L"), ELength::LongDouble},
        };
        for (const FLengthName& Name : Names)
        {
            const int32 NameLen = FCString::Strlen(Name.Text);
            if (FCString::Strncmp(Fmt, Name.Text, NameLen) == 0)
            {
                Spec.Length = Name.Length;
                for (int32 Index = 0; Index < NameLen; ++Index)
                {
                    Spec.LengthText += char(Name.Text[Index]);
                }
                Fmt += NameLen;
                return;
            }
        }
    }

    // ValueType must be the promoted type that the conversion in Spec expects, because the value
    // is passed on to snprintf's variable arguments.
    template <typename ValueType>
    void AppendNumber(FString& Out, const FSpec& Spec, ValueType Value)
    {
        const std::string Narrow = Spec.Narrow();
        char Small[128];
        const int Needed = std::snprintf(Small, sizeof(Small), Narrow.c_str(), Value);
        // On a formatting error nothing is appended, though the argument has already been
        // consumed.
        if (Needed < 0)
        {
            return;
        }
        // Needed leaves out the terminator, so 127 characters still fit in Small; 128 or more are
        // formatted again into a buffer of the exact size.
        if (Needed < int(sizeof(Small)))
        {
            Out += Small;
            return;
        }
        std::string Large(size_t(Needed) + 1, '\0');
        std::snprintf(Large.data(), Large.size(), Narrow.c_str(), Value);
        Out += Large.c_str();
    }

    // Arguments narrower than int are promoted when passed through "...", so the Char and Short
    // lengths read an int too. The "hh" or "h" kept in the spec makes snprintf narrow the value
    // again: 300 under "%hhd" prints 44.
    void AppendSigned(FString& Out, const FSpec& Spec, va_list& Args)
    {
        switch (Spec.Length)
        {
        case ELength::Long: return AppendNumber(Out, Spec, va_arg(Args, long));
        case ELength::LongLong: return AppendNumber(Out, Spec, va_arg(Args, long long));
        case ELength::Size: return AppendNumber(Out, Spec, va_arg(Args, std::ptrdiff_t));
        case ELength::Max: return AppendNumber(Out, Spec, va_arg(Args, std::intmax_t));
        case ELength::PtrDiff: return AppendNumber(Out, Spec, va_arg(Args, std::ptrdiff_t));
        default: return AppendNumber(Out, Spec, va_arg(Args, int));
        }
    }

    void AppendUnsigned(FString& Out, const FSpec& Spec, va_list& Args)
    {
        switch (Spec.Length)
        {
        case ELength::Long: return AppendNumber(Out, Spec, va_arg(Args, unsigned long));
        case ELength::LongLong: return AppendNumber(Out, Spec, va_arg(Args, unsigned long long));
        case ELength::Size: return AppendNumber(Out, Spec, va_arg(Args, std::size_t));
        case ELength::Max: return AppendNumber(Out, Spec, va_arg(Args, std::uintmax_t));
        case ELength::PtrDiff: return AppendNumber(Out, Spec, va_arg(Args, std::size_t));
        default: return AppendNumber(Out, Spec, va_arg(Args, unsigned int));
        }
    }

    // A float argument arrives promoted to double, so only long double needs its own read.
    void AppendFloating(FString& Out, const FSpec& Spec, va_list& Args)
    {
        if (Spec.Length == ELength::LongDouble)
        {
            return AppendNumber(Out, Spec, va_arg(Args, long double));
        }
        AppendNumber(Out, Spec, va_arg(Args, double));
    }

    // Width and precision count UTF-16 units, as the engine's formatter does.
    void AppendPadded(FString& Out, const FSpec& Spec, const TCHAR* Text, int32 TextLen)
    {
        // Precision cuts the text before the padding is worked out: "%5.2s" with "abc" keeps "ab"
        // and puts three spaces before it. Padding is made of spaces even when the '0' flag is
        // set.
        if (Spec.Precision >= 0 && Spec.Precision < TextLen)
        {
            TextLen = Spec.Precision;
        }
        const int32 Padding = Spec.Width > TextLen ? Spec.Width - TextLen : 0;
        const bool bLeftAlign = Spec.HasFlag('-');
        if (!bLeftAlign)
        {
            Out += FString::ChrN(Padding, TEXT(' '));
        }
        Out.AppendChars(Text, TextLen);
        if (bLeftAlign)
        {
            Out += FString::ChrN(Padding, TEXT(' '));
        }
    }

    void AppendString(FString& Out, const FSpec& Spec, va_list& Args)
    {
        static constexpr const TCHAR* NullText = TEXT("(null)");
        // "%hs" takes UTF-8 text, converted first so that width and precision count the same units
        // as for "%s". Null prints as "(null)" in both cases.
        if (Spec.Length == ELength::Short)
        {
            const ANSICHAR* Utf8 = va_arg(Args, const ANSICHAR*);
            const FUTF8ToTCHAR Converted(Utf8 ? Utf8 : "(null)");
            return AppendPadded(Out, Spec, Converted.Get(), Converted.Length());
        }
        const TCHAR* Text = va_arg(Args, const TCHAR*);
        Text = Text ? Text : NullText;
        // The length is measured before precision applies, so the text must be null-terminated
        // even for "%.3s".
        AppendPadded(Out, Spec, Text, FCString::Strlen(Text));
    }

    // Returns false when the conversion is unknown, so the caller keeps the text as written.
    bool AppendConversion(FString& Out, const FSpec& Spec, va_list& Args)
    {
        switch (Spec.Conversion)
        {
        case TEXT('d'):
        case TEXT('i'):
            AppendSigned(Out, Spec, Args);
            return true;
        case TEXT('u'):
        case TEXT('x'):
        case TEXT('X'):
        case TEXT('o'):
            AppendUnsigned(Out, Spec, Args);
            return true;
        case TEXT('f'):
        case TEXT('F'):
        case TEXT('e'):
        case TEXT('E'):
        case TEXT('g'):
        case TEXT('G'):
        case TEXT('a'):
        case TEXT('A'):
            AppendFloating(Out, Spec, Args);
            return true;
        case TEXT('c'):
        {
            // Characters are promoted to int when passed through "...", so that is the type to
            // read.
            const TCHAR Char = TCHAR(va_arg(Args, int));
            AppendPadded(Out, Spec, &Char, 1);
            return true;
        }
        case TEXT('s'):
            AppendString(Out, Spec, Args);
            return true;
        case TEXT('p'):
            AppendNumber(Out, Spec, va_arg(Args, void*));
            return true;
        default:
            return false;
        }
    }

    // Reads flags, width, precision, length and conversion after a '%'; a '*' takes its value from Args.
    void ReadSpec(const TCHAR*& Fmt, FSpec& Spec, va_list& Args)
    {
        while (IsFlag(*Fmt))
        {
            Spec.Flags += char(*Fmt++);
        }
        if (*Fmt == TEXT('*'))
        {
            ++Fmt;
            const int Width = va_arg(Args, int);
            // A negative '*' width means left alignment with the absolute value, as in C: -6 acts
            // like "%-6".
            if (Width < 0)
            {
                Spec.Flags += '-';
            }
            // Negated in 64 bits because the negative of the smallest int does not fit in an int.
            Spec.Width = int32(std::min<int64>(Width < 0 ? -int64(Width) : Width, 0x7fffffff));
        }
        else if (FChar::IsDigit(*Fmt))
        {
            Spec.Width = ReadNumber(Fmt);
        }
        if (*Fmt == TEXT('.'))
        {
            ++Fmt;
            if (*Fmt == TEXT('*'))
            {
                ++Fmt;
                const int Precision = va_arg(Args, int);
                // A negative '*' precision counts as not given.
                Spec.Precision = Precision < 0 ? -1 : Precision;
            }
            else
            {
                Spec.Precision = ReadNumber(Fmt);
            }
        }
        ReadLength(Fmt, Spec);
        Spec.Conversion = *Fmt;
        // At the end of the format Conversion is 0 and Fmt stays on the terminator, so the
        // caller's loop stops there and a lone trailing '%' is printed as written.
        if (*Fmt)
        {
            ++Fmt;
        }
    }
}

FString FString::PrintfImpl(const TCHAR* Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    FString Result = PrintfVarArgs(Fmt, Args);
    va_end(Args);
    return Result;
}

FString FString::PrintfVarArgs(const TCHAR* Fmt, va_list Args)
{
    FString Out;
    if (!Fmt)
    {
        return Out;
    }
    va_list Remaining;
    // Where va_list is an array type, the parameter has decayed to a pointer and could not bind to
    // va_list&. A local copy can, and it leaves the caller's list where it was.
    va_copy(Remaining, Args);
    while (*Fmt)
    {
        const TCHAR* Percent = FCString::Strchr(Fmt, TEXT('%'));
        if (!Percent)
        {
            Out += Fmt;
            break;
        }
        Out.AppendChars(Fmt, int32(Percent - Fmt));
        Fmt = Percent + 1;
        if (*Fmt == TEXT('%'))
        {
            Out.AppendChar(TEXT('%'));
            ++Fmt;
            continue;
        }
        FSpec Spec;
        ReadSpec(Fmt, Spec, Remaining);
        if (!AppendConversion(Out, Spec, Remaining))
        {
            // Percent still marks the '%', so the whole sequence is kept: "%y" prints as "%y".
            Out.AppendChars(Percent, int32(Fmt - Percent));
        }
    }
    va_end(Remaining);
    return Out;
}
