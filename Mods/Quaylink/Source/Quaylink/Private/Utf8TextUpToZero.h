#pragma once

#include "CoreMinimal.h"

// Bytes read as UTF-8 up to their first zero byte, or to their end when they hold none; nothing past Count is read.
FString Utf8TextUpToZero(const uint8* Bytes, int32 Count);
