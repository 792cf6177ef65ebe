#pragma once

// The byte forms of text that whole text files come in.

#include "CoreTypes.h"
#include "Containers/Array.h"

namespace UE::Core::Private
{
    enum class ETextEncoding : uint8
    {
        Utf8,
        Latin1,
        Utf16LE,
        Utf16BE,
    };

    // What the bytes are by their byte-order mark, else UTF-8 when they are valid UTF-8, else Latin-1; and the
    // length of the mark.
    ETextEncoding DetectTextEncoding(const uint8* Bytes, int64 Size, int32& OutMarkSize);

    bool IsValidUtf8(const uint8* Bytes, int64 Size);

    // Appends the characters of bytes without a mark. An odd last byte of UTF-16 is dropped.
    void DecodeText(const uint8* Bytes, int64 Size, ETextEncoding Encoding, TArray<TCHAR>& Out);
    // Appends the bytes of the characters, without a mark. Latin-1 writes '?' for what it cannot hold.
    void EncodeText(const TCHAR* Text, int32 Length, ETextEncoding Encoding, TArray<uint8>& Out);
    void AppendByteOrderMark(ETextEncoding Encoding, TArray<uint8>& Out);
}
