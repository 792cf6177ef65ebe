/*
 * Decodes a bounded byte buffer into a string; null or a non-positive count gives empty text.
 */
#include "Utf8TextUpToZero.h"

#include "Containers/StringConv.h"

#include <cstring>

FString Utf8TextUpToZero(const uint8* Bytes, int32 Count)
{
    if (Bytes == nullptr || Count <= 0)
    {
        return FString();
    }
    const void* Zero = std::memchr(Bytes, 0, size_t(Count));
    const int32 Length = Zero ? int32(static_cast<const uint8*>(Zero) - Bytes) : Count;
    const FUTF8ToTCHAR Text(reinterpret_cast<const ANSICHAR*>(Bytes), Length);
    // This length counts TCHARs, which can differ from the bytes read.
    return FString(Text.Length(), Text.Get());
}
