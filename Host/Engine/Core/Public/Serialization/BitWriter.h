#pragma once

// Archives over a stream of bits, as network messages are packed: bits are appended from the lowest bit of
// each byte up, so whole bytes written at a byte boundary stay those bytes.

#include "Serialization/Archive.h"

class CORE_API FBitWriter : public FArchive
{
public:
    // Writing past InMaxBits fails the archive unless it may grow.
    explicit FBitWriter(int64 InMaxBits = 0, bool bInAllowResize = false);

    virtual void Serialize(void* Data, int64 Num) override;
    virtual void SerializeBits(void* Data, int64 LengthBits) override;

    int64 GetNumBits() const { return NumBits; }
    int64 GetNumBytes() const { return (NumBits + 7) >> 3; }
    const TArray<uint8>* GetBuffer() const { return &Buffer; }
    const uint8* GetData() const { return Buffer.GetData(); }

private:
    TArray<uint8> Buffer;
    int64 NumBits = 0;
    int64 MaxBits = 0;
    bool bAllowResize = false;
};

class CORE_API FBitReader : public FArchive
{
public:
    // Reads the first CountBits bits of Src, which it copies. Reading past them fails the archive and gives
    // zero bits.
    FBitReader(const uint8* Src = nullptr, int64 CountBits = 0);

    virtual void Serialize(void* Data, int64 Num) override;
    virtual void SerializeBits(void* Data, int64 LengthBits) override;
    virtual int64 GetRemainingBytes() const override { return (NumBits - Pos) >> 3; }

    int64 GetNumBits() const { return NumBits; }
    int64 GetPosBits() const { return Pos; }
    bool AtEnd() const { return Pos >= NumBits; }

private:
    TArray<uint8> Buffer;
    int64 NumBits = 0;
    int64 Pos = 0;
};
