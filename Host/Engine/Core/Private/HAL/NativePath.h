#pragma once

// Text for the system calls: UTF-8, with the engine's backslash separators turned into '/'.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <string>
#include <string_view>

namespace UE::HAL::Private
{
    std::string ToNativePath(const TCHAR* Path);
    std::string ToNativeText(const TCHAR* Text);
    FString FromNativeText(std::string_view Text);
}
