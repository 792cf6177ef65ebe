#pragma once

// An archive that hands everything to another one, for archives that change how a few things are written
// while the inner archive keeps the stream. It takes the inner archive's direction; its own failure is kept
// apart from the inner's and reported together with it.

#include "Serialization/Archive.h"

class CORE_API FArchiveProxy : public FArchive
{
public:
    explicit FArchiveProxy(FArchive& InInnerArchive)
        : InnerArchive(InInnerArchive)
    {
        CopyDirectionFrom(InInnerArchive);
    }

    virtual bool IsError() const override { return FArchive::IsError() || InnerArchive.IsError(); }

    virtual void Serialize(void* Data, int64 Num) override { InnerArchive.Serialize(Data, Num); }
    virtual void SerializeBits(void* Data, int64 LengthBits) override { InnerArchive.SerializeBits(Data, LengthBits); }
    virtual FArchive& operator<<(FName& Value) override { return ForwardTo(Value); }
    virtual FArchive& operator<<(UObject*& Value) override { return ForwardTo(Value); }
    virtual FArchive& operator<<(FObjectPtr& Value) override { return ForwardTo(Value); }
    virtual int64 GetRemainingBytes() const override { return InnerArchive.GetRemainingBytes(); }

protected:
    FArchive& InnerArchive;

private:
    template <typename T>
    FArchive& ForwardTo(T& Value)
    {
        InnerArchive << Value;
        return *this;
    }
};
