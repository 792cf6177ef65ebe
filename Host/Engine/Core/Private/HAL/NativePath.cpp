/*
 * Converts between engine strings and the UTF-8 std::string text that system calls take, with a
 * fast route back for pure ASCII.
 */
#include "NativePath.h"

#include "Containers/StringConv.h"

namespace UE::HAL::Private
{
    namespace
    {
        bool IsAscii(std::string_view Text)
        {
            for (const char Char : Text)
            {
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise
                // compare as negative and pass for ASCII.
                if (static_cast<unsigned char>(Char) >= 0x80)
                {
                    return false;
                }
            }
            return true;
        }
    }

    std::string ToNativePath(const TCHAR* Path)
    {
        std::string Native = ToNativeText(Path);
        for (char& Char : Native)
        {
            if (Char == '\\')
            {
                Char = '/';
            }
        }
        return Native;
    }

    std::string ToNativeText(const TCHAR* Text)
    {
        const FTCHARToUTF8 Converted(Text);
        return std::string(Converted.Get(), size_t(Converted.Length()));
    }

    FString FromNativeText(std::string_view Text)
    {
        // Empty text goes this way too, so the loop below never has to build an array that holds a
        // lone terminator.
        if (Text.empty() || !IsAscii(Text))
        {
            return FString::FromUtf8(Text);
        }
        // Most paths are ASCII, which widens byte for byte: a listing spends much of its time here.
        FString Result;
        TArray<TCHAR>& Chars = Result.GetCharArray();
        // One extra element holds the terminator, which has to be written by hand because the
        // array starts uninitialized.
        Chars.SetNumUninitialized(int32(Text.size()) + 1);
        for (size_t Index = 0; Index < Text.size(); ++Index)
        {
            Chars[int32(Index)] = TCHAR(Text[Index]);
        }
        Chars[int32(Text.size())] = TEXT('\0');
        return Result;
    }
}
