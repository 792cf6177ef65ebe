#pragma once

// FArchive: one stream that both writes and reads values, so that a single serialise function describes a
// format for both directions. Plain values go through Serialize as their bytes (little-endian on every host
// here); names and object references go through virtual operators that an archive can take over. A failed read
// or write sets the error flag, which stays set.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

class UObject;
struct FObjectPtr;

class CORE_API FArchive
{
public:
    virtual ~FArchive() = default;

    bool IsLoading() const { return bArIsLoading; }
    bool IsSaving() const { return bArIsSaving; }
    virtual bool IsError() const { return bArIsError; }
    virtual void SetError() { bArIsError = true; }

    // Copies Num bytes into the stream when saving, out of it when loading.
    virtual void Serialize(void* Data, int64 Num);
    // The lowest LengthBits bits of Data, byte by byte from the first; a byte stream takes whole bytes.
    virtual void SerializeBits(void* Data, int64 LengthBits);

    // A name travels as its text.
    virtual FArchive& operator<<(FName& Value);
    // A plain archive cannot carry objects: saving writes nothing, loading gives null, and either marks the
    // archive as failed. Archives that know where objects live (a net archive's package map) override it.
    virtual FArchive& operator<<(UObject*& Value);
    // The handle form reads the handle into a raw pointer and goes through the raw pointer's operator.
    virtual FArchive& operator<<(FObjectPtr& Value);

    friend FArchive& operator<<(FArchive& Ar, uint8& Value) { return Ar.SerializeValue(Value); }
    friend FArchive& operator<<(FArchive& Ar, int8& Value) { return Ar.SerializeValue(Value); }
    friend FArchive& operator<<(FArchive& Ar, uint16& Value) { return Ar.SerializeValue(Value); }
    friend FArchive& operator<<(FArchive& Ar, int16& Value) { return Ar.SerializeValue(Value); }
    friend FArchive& operator<<(FArchive& Ar, uint32& Value) { return Ar.SerializeValue(Value); }
    friend FArchive& operator<<(FArchive& Ar, int32& Value) { return Ar.SerializeValue(Value); }
    friend FArchive& operator<<(FArchive& Ar, uint64& Value) { return Ar.SerializeValue(Value); }
    friend FArchive& operator<<(FArchive& Ar, int64& Value) { return Ar.SerializeValue(Value); }
    friend FArchive& operator<<(FArchive& Ar, float& Value) { return Ar.SerializeValue(Value); }
    friend FArchive& operator<<(FArchive& Ar, double& Value) { return Ar.SerializeValue(Value); }
    // As a 32-bit 0 or 1, the engine's old boolean.
    friend CORE_API FArchive& operator<<(FArchive& Ar, bool& Value);
    // An int32 count of UTF-16 units including a terminating zero (0 for the empty string), then the units.
    friend CORE_API FArchive& operator<<(FArchive& Ar, FString& Value);

    // An int32 count, then each element. A loaded count that is negative or larger than what is left to read
    // fails the archive and leaves the array empty.
    template <typename ElementType>
    friend FArchive& operator<<(FArchive& Ar, TArray<ElementType>& Values)
    {
        int32 Num = Values.Num();
        Ar << Num;
        if (Ar.IsLoading())
        {
            Values.Reset();
            if (Num < 0 || (Ar.GetRemainingBytes() >= 0 && int64(Num) > Ar.GetRemainingBytes()))
            {
                Ar.SetError();
                return Ar;
            }
            Values.SetNum(Num);
        }
        for (int32 Index = 0; Index < Values.Num() && !Ar.IsError(); ++Index)
        {
            Ar << Values[Index];
        }
        if (Ar.IsLoading() && Ar.IsError())
        {
            Values.Reset();
        }
        return Ar;
    }

    // Bytes left to read, so that a corrupt count cannot ask for more; -1 when the archive cannot tell.
    virtual int64 GetRemainingBytes() const { return -1; }

    // Position in a seekable stream such as a file; an archive without one is always at 0 of 0.
    virtual int64 Tell() { return 0; }
    virtual int64 TotalSize() { return 0; }
    virtual void Seek(int64 /*InPos*/) {}
    virtual void Flush() {}
    // False when the archive had an error; a closed archive takes no further bytes.
    virtual bool Close() { return !IsError(); }
    bool AtEnd() { return Tell() >= TotalSize(); }

protected:
    void SetIsLoading(bool bLoading)
    {
        bArIsLoading = bLoading;
        bArIsSaving = !bLoading;
    }
    // For an archive that copies another's direction.
    void CopyDirectionFrom(const FArchive& Other)
    {
        bArIsLoading = Other.bArIsLoading;
        bArIsSaving = Other.bArIsSaving;
    }

private:
    template <typename T>
    FArchive& SerializeValue(T& Value)
    {
        Serialize(&Value, sizeof(T));
        return *this;
    }

    bool bArIsLoading = false;
    bool bArIsSaving = false;
    bool bArIsError = false;
};
