#pragma once

#include "Containers/UnrealString.h"

#include <string_view>

namespace UE::HAL::Private
{
    // The extension a file search asks for: "txt", ".txt" and "*.txt" all ask for txt; null or empty for any.
    FString WantedExtension(const TCHAR* FileExtension);

    // Tells whether a native (UTF-8) path has the wanted extension, in any letter case, by the rule of
    // FPaths::GetExtension, without making a string of the path: a listing converts only what it keeps.
    class FExtensionFilter
    {
    public:
        explicit FExtensionFilter(const TCHAR* FileExtension);

        bool Matches(std::string_view NativePath) const;

    private:
        FString Wanted;
        std::string Utf8Wanted;
        bool bWantedIsAscii = true;
    };
}
