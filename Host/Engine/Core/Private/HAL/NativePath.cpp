#include "NativePath.h"

#include "Containers/StringConv.h"

namespace UE::HAL::Private
{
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
        return FString::FromUtf8(Text);
    }
}
