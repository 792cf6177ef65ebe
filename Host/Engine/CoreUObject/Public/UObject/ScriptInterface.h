/*
 * Pairs an object pointer with an untyped interface pointer. The template fills both from one
 * typed source and casts the untyped half back on access. The base setters change each half alone,
 * so a caller replacing one must update the other.
 */
#pragma once

// TScriptInterface<I>: an object together with its native interface I, as reflected members hold interfaces.

#include "UObject/Object.h"

#include <cstddef>

class COREUOBJECT_API FScriptInterface
{
public:
    FScriptInterface() = default;
    FScriptInterface(UObject* InObject, void* InInterface) : ObjectPointer(InObject), InterfacePointer(InInterface) {}

    UObject* GetObject() const { return ObjectPointer; }
    void* GetInterface() const { return InterfacePointer; }
    void SetObject(UObject* InObject) { ObjectPointer = InObject; }
    void SetInterface(void* InInterface) { InterfacePointer = InInterface; }

    // The interface half is ignored: the same object with different interface pointers compares
    // equal.
    bool operator==(const FScriptInterface& Other) const { return ObjectPointer == Other.ObjectPointer; }

private:
    UObject* ObjectPointer = nullptr;
    void* InterfacePointer = nullptr;
};

template <typename InterfaceType>
class TScriptInterface : public FScriptInterface
{
public:
    TScriptInterface() = default;
    TScriptInterface(std::nullptr_t) {}

    // The interface part is null when the object does not implement InterfaceType natively.
    template <typename ObjectType>
    TScriptInterface(ObjectType* Source)
        : FScriptInterface(const_cast<UObject*>(static_cast<const UObject*>(Source)), Cast<InterfaceType>(Source))
    {
    }

    // Hides the untyped getter; the cast relies on the stored pointer having started as an
    // InterfaceType*.
    InterfaceType* GetInterface() const { return static_cast<InterfaceType*>(FScriptInterface::GetInterface()); }
    InterfaceType* operator->() const { return GetInterface(); }
    InterfaceType& operator*() const { return *GetInterface(); }
    // Tests the object half only, so check GetInterface() before using -> or *.
    explicit operator bool() const { return GetObject() != nullptr; }
};
