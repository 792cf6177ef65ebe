#include "Misc/Base64.h"

#include <array>
#include <bit>
#include <cstring>
#include <climits>

namespace
{
    constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr uint8 NotInAlphabet = 0xFF;

    constexpr std::array<uint8, 256> MakeDecodeTable()
    {
        std::array<uint8, 256> Table{};
        Table.fill(NotInAlphabet);
        for (uint8 Value = 0; Value < 64; ++Value)
        {
            Table[uint8(Alphabet[Value])] = Value;
        }
        return Table;
    }

    constexpr std::array<uint8, 256> DecodeTable = MakeDecodeTable();

    // The two characters of every 12-bit value, as they lie in memory, so that three bytes take two lookups.
    constexpr std::array<uint32, 4096> MakePairTable()
    {
        std::array<uint32, 4096> Table{};
        for (uint32 Value = 0; Value < 4096; ++Value)
        {
            const uint16 First = uint16(Alphabet[Value >> 6]);
            const uint16 Second = uint16(Alphabet[Value & 63]);
            Table[Value] = std::endian::native == std::endian::little ? (uint32(Second) << 16) | First
                                                                       : (uint32(First) << 16) | Second;
        }
        return Table;
    }

    constexpr std::array<uint32, 4096> PairTable = MakePairTable();

    // The six-bit value of one character, or NotInAlphabet, whose top bits no six-bit value has; TCHAR reaches
    // beyond the table.
    uint32 ValueOf(TCHAR Char)
    {
        return Char < 256 ? DecodeTable[Char] : NotInAlphabet;
    }
}

FString FBase64::Encode(const uint8* Source, uint32 Length)
{
    const uint64 EncodedLength = GetEncodedDataSize(Length);
    // The text and its terminator must fit an int32 count.
    if (Source == nullptr || Length == 0 || EncodedLength >= uint64(INT_MAX))
    {
        return FString();
    }
    FString Result;
    TArray<TCHAR>& Chars = Result.GetCharArray();
    Chars.AddUninitialized(int32(EncodedLength) + 1);
    Encode(Source, Length, Chars.GetData());
    Chars[int32(EncodedLength)] = TCHAR(0);
    return Result;
}

void FBase64::Encode(const uint8* Source, uint32 Length, TCHAR* Dest)
{
    const uint8* In = Source;
    TCHAR* Out = Dest;
    // Six bytes at a time out of one eight-byte load, while eight bytes are left to load.
    for (uint32 Left = Length; Left >= 8; Left -= 6, In += 6, Out += 8)
    {
        uint64 Word = 0;
        std::memcpy(&Word, In, sizeof(Word));
        if constexpr (std::endian::native == std::endian::little)
        {
            Word = __builtin_bswap64(Word);
        }
        const uint32 Pairs[4] = {PairTable[(Word >> 52) & 0xFFF], PairTable[(Word >> 40) & 0xFFF],
                                 PairTable[(Word >> 28) & 0xFFF], PairTable[(Word >> 16) & 0xFFF]};
        std::memcpy(Out, Pairs, sizeof(Pairs));
    }
    for (uint32 Whole = (Length - uint32(In - Source)) / 3; Whole > 0; --Whole, In += 3, Out += 4)
    {
        const uint32 Triple = (uint32(In[0]) << 16) | (uint32(In[1]) << 8) | In[2];
        const uint32 Pairs[2] = {PairTable[Triple >> 12], PairTable[Triple & 0xFFF]};
        std::memcpy(Out, Pairs, sizeof(Pairs));
    }
    const uint32 Left = uint32(Source + Length - In);
    if (Left > 0)
    {
        const uint32 Triple = (uint32(In[0]) << 16) | (Left == 2 ? uint32(In[1]) << 8 : 0);
        Out[0] = TCHAR(Alphabet[Triple >> 18]);
        Out[1] = TCHAR(Alphabet[(Triple >> 12) & 63]);
        Out[2] = Left == 2 ? TCHAR(Alphabet[(Triple >> 6) & 63]) : TEXT('=');
        Out[3] = TEXT('=');
    }
}

FString FBase64::Encode(const TArray<uint8>& Source)
{
    return Encode(Source.GetData(), uint32(Source.Num()));
}

namespace
{
    // Length is a non-zero multiple of four; Out has room for the bytes that the text holds.
    bool DecodeGroups(const TCHAR* In, int32 Length, int32 Padding, uint8* Out)
    {
        // Every group but the last is four alphabet characters; a "=" there is refused as any stranger is.
        for (int32 Group = Length / 4 - 1; Group > 0; --Group, In += 4, Out += 3)
        {
            const uint32 A = ValueOf(In[0]), B = ValueOf(In[1]), C = ValueOf(In[2]), D = ValueOf(In[3]);
            if (((A | B | C | D) & 0xC0) != 0)
            {
                return false;
            }
            const uint32 Triple = (A << 18) | (B << 12) | (C << 6) | D;
            Out[0] = uint8(Triple >> 16);
            Out[1] = uint8(Triple >> 8);
            Out[2] = uint8(Triple);
        }

        const uint32 A = ValueOf(In[0]), B = ValueOf(In[1]);
        const uint32 C = Padding >= 2 ? 0 : ValueOf(In[2]);
        const uint32 D = Padding >= 1 ? 0 : ValueOf(In[3]);
        const uint32 Triple = (A << 18) | (B << 12) | (C << 6) | D;
        // The bits below the last decoded byte must be zero, so that each byte string has exactly one text.
        const uint32 UnusedBits = Padding == 2 ? (Triple & 0xFFFF) : Padding == 1 ? (Triple & 0xFF) : 0;
        if (((A | B | C | D) & 0xC0) != 0 || UnusedBits != 0)
        {
            return false;
        }
        Out[0] = uint8(Triple >> 16);
        if (Padding < 2)
        {
            Out[1] = uint8(Triple >> 8);
        }
        if (Padding < 1)
        {
            Out[2] = uint8(Triple);
        }
        return true;
    }
}

bool FBase64::Decode(const FString& Source, TArray<uint8>& OutDest)
{
    const int32 Length = Source.Len();
    TArray<uint8> Bytes;
    bool bDecoded = Length % 4 == 0;
    if (bDecoded && Length > 0)
    {
        const TCHAR* In = *Source;
        const int32 Padding = In[Length - 1] != TEXT('=') ? 0 : In[Length - 2] != TEXT('=') ? 1 : 2;
        Bytes.AddUninitialized(Length / 4 * 3 - Padding);
        bDecoded = DecodeGroups(In, Length, Padding, Bytes.GetData());
    }
    OutDest = bDecoded ? MoveTemp(Bytes) : TArray<uint8>();
    return bDecoded;
}
