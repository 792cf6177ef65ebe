#pragma once

// FObjectPtr: the untyped handle behind an object pointer member, as archives see it.

class UObject;

struct FObjectPtr
{
    FObjectPtr() = default;
    explicit FObjectPtr(UObject* InObject)
        : Object(InObject)
    {
    }

    UObject* Get() const { return Object; }

private:
    UObject* Object = nullptr;
};
