/*
 * Gives the base archive its default behaviour and implements the bit writer and bit reader. The
 * same operator serves both directions, and the loading or saving flag decides whether the value
 * is read or written. Failures set the archive's error flag rather than being returned, so a
 * caller checks IsError after a run of operations.
 */
#include "Serialization/Archive.h"

#include "Serialization/BitWriter.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/ObjectHandle.h"

#include <cstring>

void FArchive::Serialize(void* Data, int64 Num)
{
    // A plain archive has no stream; loading gives zero bytes.
    if (IsLoading() && Num > 0)
    {
        std::memset(Data, 0, size_t(Num));
    }
}

// Rounds up to whole bytes, then clears the unused high bits after a load. For 11 bits that is 2
// bytes, and the second is masked with 7 to keep its low 3 bits.
void FArchive::SerializeBits(void* Data, int64 LengthBits)
{
    Serialize(Data, (LengthBits + 7) >> 3);
    if (IsLoading() && (LengthBits & 7) != 0)
    {
        static_cast<uint8*>(Data)[LengthBits >> 3] &= uint8((1u << (LengthBits & 7)) - 1);
    }
}

// A name travels as text, because its table index means something only in this process.
FArchive& FArchive::operator<<(FName& Value)
{
    FString Text = IsSaving() ? Value.ToString() : FString();
    *this << Text;
    if (IsLoading())
    {
        // After an error the text is not used, which keeps it out of the permanent name table.
        Value = IsError() ? FName() : FName(Text);
    }
    return *this;
}

// A plain archive cannot express an object reference, so both directions set the error and a load
// also yields null.
FArchive& FArchive::operator<<(UObject*& Value)
{
    if (IsLoading())
    {
        Value = nullptr;
    }
    SetError();
    return *this;
}

FArchive& FArchive::operator<<(FObjectPtr& Value)
{
    UObject* Object = Value.Get();
    *this << Object;
    if (IsLoading())
    {
        Value = FObjectPtr(Object);
    }
    return *this;
}

// Takes four bytes in the stream; any nonzero word loads as true.
FArchive& operator<<(FArchive& Ar, bool& Value)
{
    uint32 Word = Value ? 1u : 0u;
    Ar << Word;
    if (Ar.IsLoading())
    {
        Value = Word != 0;
    }
    return Ar;
}

// Written as a count that includes the terminator, then the characters: "Hi" gives 3 and three
// TCHARs. An empty string is a lone 0.
FArchive& operator<<(FArchive& Ar, FString& Value)
{
    int32 Num = Value.IsEmpty() ? 0 : Value.Len() + 1;
    Ar << Num;
    if (Ar.IsSaving())
    {
        if (Num > 0)
        {
            Ar.Serialize(const_cast<TCHAR*>(*Value), int64(Num) * int64(sizeof(TCHAR)));
        }
        return Ar;
    }
    // Cleared first, so each failing path below leaves an empty string.
    Value.Empty();
    const int64 Remaining = Ar.GetRemainingBytes();
    // Checked before allocating, so a damaged count cannot ask for more than the stream holds. A
    // negative Remaining skips the size test, and the 64-bit product cannot overflow.
    if (Num < 0 || (Remaining >= 0 && int64(Num) * int64(sizeof(TCHAR)) > Remaining))
    {
        Ar.SetError();
        return Ar;
    }
    if (Num == 0)
    {
        return Ar;
    }
    TArray<TCHAR> Units;
    Units.SetNum(Num);
    Ar.Serialize(Units.GetData(), int64(Num) * int64(sizeof(TCHAR)));
    // The string is built from a bare pointer below, so without this terminator it would read past
    // the array.
    if (Ar.IsError() || Units[Num - 1] != TCHAR(0))
    {
        Ar.SetError();
        return Ar;
    }
    Value = FString(Units.GetData());
    return Ar;
}

FBitWriter::FBitWriter(int64 InMaxBits, bool bInAllowResize)
    : MaxBits(InMaxBits)
    , bAllowResize(bInAllowResize)
{
    SetIsLoading(false);
    // Zeroed because SerializeBits only sets bits and does not clear them.
    Buffer.SetNumZeroed(int32((InMaxBits + 7) >> 3));
}

void FBitWriter::Serialize(void* Data, int64 Num)
{
    SerializeBits(Data, Num * 8);
}

void FBitWriter::SerializeBits(void* Data, int64 LengthBits)
{
    if (IsError() || LengthBits <= 0)
    {
        return;
    }
    // A write that does not fit a fixed buffer sets the error and stores none of its bits.
    if (NumBits + LengthBits > MaxBits)
    {
        if (!bAllowResize)
        {
            SetError();
            return;
        }
        // Doubles, or takes the exact need if that is more: with room for 8 bits and 6 used, 20
        // more give 26 bits in 4 bytes.
        MaxBits = FMath::Max(MaxBits * 2, NumBits + LengthBits);
        Buffer.SetNumZeroed(int32((MaxBits + 7) >> 3));
    }
    const uint8* Source = static_cast<const uint8*>(Data);
    for (int64 Bit = 0; Bit < LengthBits; ++Bit, ++NumBits)
    {
        // Bits go lowest first within each byte, the order in which FBitReader takes them out.
        if ((Source[Bit >> 3] >> (Bit & 7)) & 1)
        {
            Buffer[int32(NumBits >> 3)] |= uint8(1u << (NumBits & 7));
        }
    }
}

// A null source or a negative count makes an empty reader. The bytes are copied, so the source may
// go away afterwards.
FBitReader::FBitReader(const uint8* Src, int64 CountBits)
    : NumBits(Src != nullptr ? FMath::Max<int64>(CountBits, 0) : 0)
{
    SetIsLoading(true);
    Buffer.SetNumZeroed(int32((NumBits + 7) >> 3));
    if (NumBits > 0)
    {
        std::memcpy(Buffer.GetData(), Src, size_t(Buffer.Num()));
    }
}

void FBitReader::Serialize(void* Data, int64 Num)
{
    SerializeBits(Data, Num * 8);
}

void FBitReader::SerializeBits(void* Data, int64 LengthBits)
{
    if (LengthBits <= 0)
    {
        return;
    }
    uint8* Dest = static_cast<uint8*>(Data);
    // The loop only sets bits, and a failed read has to hand back zeros.
    std::memset(Dest, 0, size_t((LengthBits + 7) >> 3));
    // A read past the end fails as a whole and leaves Pos where it was.
    if (IsError() || Pos + LengthBits > NumBits)
    {
        SetError();
        return;
    }
    for (int64 Bit = 0; Bit < LengthBits; ++Bit, ++Pos)
    {
        if ((Buffer[int32(Pos >> 3)] >> (Pos & 7)) & 1)
        {
            Dest[Bit >> 3] |= uint8(1u << (Bit & 7));
        }
    }
}
