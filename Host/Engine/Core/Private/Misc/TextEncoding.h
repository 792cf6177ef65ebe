#pragma once

// The byte forms of text that whole text files come in, decoded and split into lines piece by piece, so that a
// file is never held whole in memory as bytes or as one string.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

namespace UE::Core::Private
{
    enum class ETextEncoding : uint8
    {
        Utf8,
        Latin1,
        Utf16LE,
        Utf16BE,
    };

    // Text bytes to characters, fed in pieces of any size. A byte-order mark picks UTF-8, UTF-16 LE or UTF-16 BE;
    // bytes without one are UTF-8 when all of them are valid UTF-8 and Latin-1 otherwise. Since that is known
    // only at the end, bytes without a mark are first taken as UTF-8, and a decoder made with bUnmarkedLatin1
    // decodes them again from the start once they prove not to be.
    class FTextDecoder
    {
    public:
        explicit FTextDecoder(bool bInUnmarkedLatin1 = false) : bUnmarkedLatin1(bInUnmarkedLatin1)
        {
        }

        // Appends the characters of the next bytes. False once bytes without a mark prove not to be UTF-8.
        bool Decode(const uint8* Bytes, int64 Size, TArray<TCHAR>& Out);
        // Ends the bytes: an open UTF-8 sequence is one invalid character, an odd last byte of UTF-16 is dropped.
        bool Finish(TArray<TCHAR>& Out);

        bool IsUtf16() const
        {
            return bBegun && (Encoding == ETextEncoding::Utf16LE || Encoding == ETextEncoding::Utf16BE);
        }

        // Whether the next ASCII byte would be that character by itself.
        bool IsBetweenCharactersOf8BitText() const
        {
            return bBegun && !IsUtf16() && !Utf8.IsMidSequence();
        }

    private:
        bool Begin(TArray<TCHAR>& Out);
        bool DecodeBody(const uint8* Bytes, int64 Size, TArray<TCHAR>& Out);
        void DecodeUtf16(const uint8* Bytes, int64 Size, TArray<TCHAR>& Out);
        void DecodeUtf8(const uint8* Bytes, int64 Size, TArray<TCHAR>& Out);

        bool bUnmarkedLatin1;
        bool bBegun = false;
        bool bMarked = false;
        ETextEncoding Encoding = ETextEncoding::Utf8;
        // The first bytes, held until they show whether a mark is there.
        uint8 Head[3] = {};
        int32 HeadSize = 0;
        int32 OddByte = -1;
        FUtf8Decoder Utf8;
    };

    // Characters to lines, fed in pieces of any size. Lines end at "\r\n", "\n" or a lone "\r"; a final line
    // ending adds no empty line, and empty lines between are kept.
    class FTextLineSplitter
    {
    public:
        explicit FTextLineSplitter(TArray<FString>& InLines) : Lines(InLines)
        {
        }

        void Split(const TCHAR* Text, int32 Length);
        void Finish();

        bool IsBetweenLines() const
        {
            return Partial.Num() == 0 && !bAfterCarriageReturn;
        }

    private:
        void AddLine(const TCHAR* Text, int32 Length);

        TArray<FString>& Lines;
        // The start of a line that the next piece goes on with.
        TArray<TCHAR> Partial;
        bool bAfterCarriageReturn = false;
    };

    // Text bytes to lines, fed in pieces of any size, by FTextDecoder and FTextLineSplitter; a line of plain ASCII
    // in 8-bit text is widened straight into its string. Lines is emptied first.
    class FTextLineReader
    {
    public:
        FTextLineReader(TArray<FString>& InLines, bool bUnmarkedLatin1);

        // How many bytes there will be in all: room for as many lines as the first piece promises is made once.
        void Expect(int64 TotalSize)
        {
            ExpectedSize = TotalSize;
        }

        // False once bytes without a mark prove not to be UTF-8, as FTextDecoder.
        bool Read(const uint8* Bytes, int64 Size);
        bool Finish();

    private:
        bool DecodeAndSplit(const uint8* Bytes, int64 Size);
        void AddWidened(const uint8* Bytes, int64 Length);
        void ReserveExpectedLines();

        int64 ExpectedSize = 0;
        int64 BytesRead = 0;
        bool bReserved = false;
        TArray<FString>& Lines;
        FTextDecoder Decoder;
        FTextLineSplitter Splitter;
        TArray<TCHAR> Characters;
    };

    // Appends the bytes of the characters, without a mark. Latin-1 writes '?' for what it cannot hold.
    void EncodeText(const TCHAR* Text, int32 Length, ETextEncoding Encoding, TArray<uint8>& Out);
    void AppendByteOrderMark(ETextEncoding Encoding, TArray<uint8>& Out);
}
