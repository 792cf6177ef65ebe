/*
 * Decides whether a path has the wanted extension, working on its UTF-8 bytes as far as it can.
 * The constructor prepares the wanted extension once, as FString and as UTF-8. Matches then cuts
 * the extension out of the path and compares bytes if both sides are ASCII, and makes an FString
 * of the extension only if one is not.
 */
#include "ExtensionFilter.h"

namespace UE::HAL::Private
{
    namespace
    {
        bool IsAscii(std::string_view Text)
        {
            for (const char Char : Text)
            {
                // Where char is signed, bytes from 0x80 up are negative and would pass as ASCII
                // without the cast.
                if (static_cast<unsigned char>(Char) >= 0x80)
                {
                    return false;
                }
            }
            return true;
        }

        char AsciiLower(char Char)
        {
            return Char >= 'A' && Char <= 'Z' ? char(Char - 'A' + 'a') : Char;
        }

        bool AsciiEqualsIgnoringCase(std::string_view A, std::string_view B)
        {
            if (A.size() != B.size())
            {
                return false;
            }
            for (size_t Index = 0; Index < A.size(); ++Index)
            {
                if (AsciiLower(A[Index]) != AsciiLower(B[Index]))
                {
                    return false;
                }
            }
            return true;
        }

        // The text after the extension's dot; a dot that starts the name is none. Both separators end a folder,
        // as they do for FPaths.
        bool FindExtension(std::string_view Path, std::string_view& OutExtension)
        {
            const size_t Separator = Path.find_last_of("/\\");
            const size_t NameStart = Separator == std::string_view::npos ? 0 : Separator + 1;
            const size_t Dot = Path.rfind('.');
            // In "a.b/c" the name starts at 4 and the last dot is at 1, so it belongs to the
            // folder and the file has no extension.
            if (Dot == std::string_view::npos || Dot <= NameStart)
            {
                return false;
            }
            OutExtension = Path.substr(Dot + 1);
            return true;
        }
    }

    FString WantedExtension(const TCHAR* FileExtension)
    {
        FString Extension = FileExtension ? FileExtension : TEXT("");
        // The star has to go first: only then does "*.txt" start with the dot that the next line
        // removes.
        Extension.RemoveFromStart(TEXT("*"));
        Extension.RemoveFromStart(TEXT("."));
        return Extension;
    }

    // Each member is built from the one before it, so they must stay declared in the order Wanted,
    // Utf8Wanted, bWantedIsAscii.
    FExtensionFilter::FExtensionFilter(const TCHAR* FileExtension)
        : Wanted(WantedExtension(FileExtension)), Utf8Wanted(Wanted.ToUtf8()), bWantedIsAscii(IsAscii(Utf8Wanted))
    {
    }

    bool FExtensionFilter::Matches(std::string_view NativePath) const
    {
        if (Wanted.IsEmpty())
        {
            return true;
        }
        std::string_view Extension;
        if (!FindExtension(NativePath, Extension))
        {
            return false;
        }
        if (bWantedIsAscii && IsAscii(Extension))
        {
            return AsciiEqualsIgnoringCase(Extension, Utf8Wanted);
        }
        // Letters beyond ASCII fold as FString compares them.
        return FString::FromUtf8(Extension).Equals(Wanted, ESearchCase::IgnoreCase);
    }
}
