/*
 * Gives the untyped weak reference a static type. The private base stores and checks the slot and
 * serial number, while this wrapper converts to const T* on the way in and casts back to T* on the
 * way out. That cast is unchecked and relies on the constructors and assignments taking only
 * pointers that convert to T*.
 */
#pragma once

// TWeakObjectPtr<T>: FWeakObjectPtr that hands back a T. T must be complete wherever the pointer is read.

#include "CoreTypes.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <cstddef>
#include <type_traits>

template <typename T>
class TWeakObjectPtr : private FWeakObjectPtr
{
    // The base is private, so converting from or comparing with a TWeakObjectPtr of another type
    // needs this friendship to reach it.
    template <typename U>
    friend class TWeakObjectPtr;

public:
    using ElementType = T;

    TWeakObjectPtr() = default;
    TWeakObjectPtr(std::nullptr_t) {}

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    TWeakObjectPtr(U* Object) : FWeakObjectPtr(static_cast<const T*>(Object))
    {
    }

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    TWeakObjectPtr(const TObjectPtr<U>& Object) : FWeakObjectPtr(static_cast<const T*>(Object.Get()))
    {
    }

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : FWeakObjectPtr(static_cast<const FWeakObjectPtr&>(Other))
    {
    }

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    TWeakObjectPtr& operator=(U* Object)
    {
        FWeakObjectPtr::operator=(static_cast<const T*>(Object));
        return *this;
    }

    TWeakObjectPtr& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    using FWeakObjectPtr::IsExplicitlyNull;
    using FWeakObjectPtr::IsStale;
    using FWeakObjectPtr::IsValid;
    using FWeakObjectPtr::Reset;

    T* Get() const { return static_cast<T*>(FWeakObjectPtr::Get()); }
    T* Get(bool bEvenIfGarbage) const { return static_cast<T*>(FWeakObjectPtr::Get(bEvenIfGarbage)); }
    T* operator->() const { return Get(); }
    // Does not test for null, so the caller must know that the object is still there.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsValid(); }

    template <typename U>
    bool operator==(const TWeakObjectPtr<U>& Other) const
    {
        return static_cast<const FWeakObjectPtr&>(*this) == static_cast<const FWeakObjectPtr&>(Other);
    }

    // Compares the object reached now, so a stale pointer equals a null U*.
    template <typename U>
        requires std::is_convertible_v<U*, const UObject*> || std::is_convertible_v<T*, U*>
    bool operator==(U* Other) const
    {
        return Get() == Other;
    }

    // True for a stale pointer as well as for one never set; IsExplicitlyNull tells them apart.
    bool operator==(std::nullptr_t) const { return !IsValid(); }

    friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr)
    {
        return GetTypeHash(static_cast<const FWeakObjectPtr&>(Ptr));
    }
};

template <typename T>
TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
    return TWeakObjectPtr<T>(Object);
}
