#pragma once

// TSubclassOf<T>: a class that is T or one of its children. It holds any class, but hands it out only while it
// is such a child; otherwise it reads null.

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "UObject/Object.h"

#include <cstddef>
#include <type_traits>

template <typename T>
class TSubclassOf
{
    template <typename U>
    friend class TSubclassOf;

public:
    using ElementType = T;

    TSubclassOf() = default;
    TSubclassOf(std::nullptr_t) {}
    TSubclassOf(UClass* From) : Class(From) {}

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    TSubclassOf(const TSubclassOf<U>& From) : Class(From.Class)
    {
    }

    TSubclassOf& operator=(UClass* From)
    {
        Class = From;
        return *this;
    }

    UClass* Get() const
    {
        return UE::CoreUObject::Private::IsChildOfClass(Class, T::StaticClass()) ? Class : nullptr;
    }

    UClass* operator*() const { return Get(); }
    UClass* operator->() const { return Get(); }
    operator UClass*() const { return Get(); }

    // Null while the class reads null.
    T* GetDefaultObject() const
    {
        UClass* Valid = Get();
        return Valid ? static_cast<T*>(UE::CoreUObject::Private::DefaultObjectOf(Valid)) : nullptr;
    }

    template <typename U>
    bool operator==(const TSubclassOf<U>& Other) const
    {
        return Get() == Other.Get();
    }

    bool operator==(const UClass* Other) const { return Get() == Other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    friend uint32 GetTypeHash(const TSubclassOf& Subclass) { return GetTypeHash(Subclass.Get()); }

private:
    UClass* Class = nullptr;
};

static_assert(sizeof(TSubclassOf<int>) == sizeof(void*), "TSubclassOf is read by reflection as a class pointer");
