#pragma once

// Base64 text of bytes, as the engine's FBase64: the standard alphabet with "=" padding (RFC 4648).
//
// Decoding is strict, so a damaged text is refused instead of read as other bytes: the length must be a multiple
// of four, every character must come from the alphabet, "=" may stand only as the last one or two characters, and
// the bits that padding leaves unused must be zero. Whitespace and line breaks are refused too.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

struct CORE_API FBase64
{
    // Empty text for no bytes, and for more bytes than the text of one FString can hold.
    static FString Encode(const uint8* Source, uint32 Length);
    static FString Encode(const TArray<uint8>& Source);
    // Writes the GetEncodedDataSize(Length) characters of the text to Dest, without a terminator.
    static void Encode(const uint8* Source, uint32 Length, TCHAR* Dest);

    static constexpr uint64 GetEncodedDataSize(uint64 NumBytes)
    {
        return (NumBytes + 2) / 3 * 4;
    }

    // OutDest is emptied first and stays empty when the text is refused. Empty text decodes to no bytes.
    static bool Decode(const FString& Source, TArray<uint8>& OutDest);
};
