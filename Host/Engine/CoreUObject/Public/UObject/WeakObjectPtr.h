#pragma once

// A reference that does not keep its object alive: it reads null once the object is destroyed or marked as
// garbage. It holds the object's slot and the serial number the slot had, so a later object in the same slot
// is never mistaken for the old one.

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "UObject/ObjectMacros.h"

#include <cstddef>

struct COREUOBJECT_API FWeakObjectPtr
{
    FWeakObjectPtr() = default;
    FWeakObjectPtr(std::nullptr_t) {}
    FWeakObjectPtr(const UObject* Object);
    FWeakObjectPtr& operator=(const UObject* Object);

    void Reset();

    UObject* Get() const;
    UObject* Get(bool bEvenIfGarbage) const;
    bool IsValid(bool bEvenIfGarbage = false) const;
    // It pointed at an object that is gone (or, with bIncludingGarbage, marked as garbage); a null pointer is
    // not stale.
    bool IsStale(bool bIncludingGarbage = true) const;
    bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }

    // Equal when both name the same slot and serial number, or when neither reaches an object.
    bool operator==(const FWeakObjectPtr& Other) const;

    friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr)
    {
        return HashCombineFast(uint32(Ptr.ObjectIndex), uint32(Ptr.ObjectSerialNumber));
    }

private:
    int32 ObjectIndex = INDEX_NONE;
    int32 ObjectSerialNumber = 0;
};
