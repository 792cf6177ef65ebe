#pragma once

// Host API: decodes UTF-8 that arrives in pieces (network replies), keeping a sequence cut by a chunk boundary
// until the rest arrives. Invalid input becomes U+FFFD as FUTF8ToTCHAR does, so the result is the same however
// the bytes are split.

#include "CoreTypes.h"
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

class FUtf8StreamDecoder
{
public:
    // Appends the characters completed by these bytes to Out.
    void Feed(const uint8* Bytes, int32 Count, FString& Out);
    // Ends the stream: an incomplete sequence becomes U+FFFD.
    void Finish(FString& Out);
    bool HasPendingBytes() const;
    void Reset();

private:
    UE::Core::Private::FUtf8Decoder Decoder;
    TArray<TCHAR> Decoded;
};
