/*
 * Gives a heap object or array a single owner that deletes it on destruction. TUniquePtr wraps a
 * std::unique_ptr and passes ownership changes to it, adding null checks on dereference, and
 * equality and hashing by address. Copying is deleted, so ownership moves on only by move, or by
 * Release, after which the caller must delete.
 */
#pragma once

// TUniquePtr: the one owner of an object or array, with the engine's names over std::unique_ptr.

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <memory>
#include <type_traits>

template <typename T>
struct TDefaultDelete : std::default_delete<T>
{
    TDefaultDelete() = default;

    // Lets a deleter for a derived type become one for its base, which the converting moves of
    // TUniquePtr need. There is no state to copy.
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    TDefaultDelete(const TDefaultDelete<U>&)
    {
    }
};

template <typename T>
struct TDefaultDelete<T[]> : std::default_delete<T[]>
{
};

template <typename T, typename Deleter = TDefaultDelete<T>>
class TUniquePtr
{
    using FStorage = std::unique_ptr<T, Deleter>;

public:
    using ElementType = std::remove_extent_t<T>;

    TUniquePtr() = default;
    TUniquePtr(std::nullptr_t) {}
    // Explicit, so that a raw pointer is never taken over silently by an implicit conversion.
    explicit TUniquePtr(ElementType* InPtr) : Storage(InPtr) {}
    TUniquePtr(ElementType* InPtr, Deleter InDeleter) : Storage(InPtr, MoveTemp(InDeleter)) {}

    TUniquePtr(TUniquePtr&&) noexcept = default;
    TUniquePtr& operator=(TUniquePtr&&) noexcept = default;
    TUniquePtr(const TUniquePtr&) = delete;
    TUniquePtr& operator=(const TUniquePtr&) = delete;

    // Turns a TUniquePtr<Derived> into a TUniquePtr<Base> and leaves Other empty. With the default
    // deleter the object is then deleted as a Base, so Base needs a virtual destructor.
    template <typename OtherT, typename OtherDeleter>
        requires std::is_convertible_v<typename TUniquePtr<OtherT, OtherDeleter>::ElementType*, ElementType*>
    TUniquePtr(TUniquePtr<OtherT, OtherDeleter>&& Other) : Storage(MoveTemp(Other.Storage))
    {
    }

    template <typename OtherT, typename OtherDeleter>
        requires std::is_convertible_v<typename TUniquePtr<OtherT, OtherDeleter>::ElementType*, ElementType*>
    TUniquePtr& operator=(TUniquePtr<OtherT, OtherDeleter>&& Other)
    {
        Storage = MoveTemp(Other.Storage);
        return *this;
    }

    TUniquePtr& operator=(std::nullptr_t)
    {
        Storage.reset();
        return *this;
    }

    bool IsValid() const { return Storage != nullptr; }
    explicit operator bool() const { return Storage != nullptr; }
    ElementType* Get() const { return Storage.get(); }

    ElementType* operator->() const
        requires(!std::is_array_v<T>)
    {
        check(Storage != nullptr);
        return Storage.get();
    }

    ElementType& operator*() const
        requires(!std::is_array_v<T>)
    {
        check(Storage != nullptr);
        return *Storage;
    }

    // The array length is not stored, so only null is checked; the caller must keep Index in
    // range.
    ElementType& operator[](SIZE_T Index) const
        requires std::is_array_v<T>
    {
        check(Storage != nullptr);
        return Storage[Index];
    }

    // Gives up ownership without deleting.
    [[nodiscard]] ElementType* Release() { return Storage.release(); }
    // The old object is deleted after InPtr is stored. InPtr must not be the pointer already held,
    // or it would be left dangling.
    void Reset(ElementType* InPtr = nullptr) { Storage.reset(InPtr); }

    Deleter& GetDeleter() { return Storage.get_deleter(); }
    const Deleter& GetDeleter() const { return Storage.get_deleter(); }

    template <typename OtherT, typename OtherDeleter>
    bool operator==(const TUniquePtr<OtherT, OtherDeleter>& Other) const
    {
        return Get() == Other.Get();
    }

    bool operator==(std::nullptr_t) const { return Storage == nullptr; }

    // Hashes the address, not the object, to agree with operator==.
    friend uint32 GetTypeHash(const TUniquePtr& Ptr) { return GetTypeHash(Ptr.Get()); }

private:
    // Each instantiation is a separate class, so the converting moves need this to reach
    // Other.Storage.
    template <typename OtherT, typename OtherDeleter>
    friend class TUniquePtr;

    FStorage Storage;
};

template <typename T, typename... ArgTypes>
    requires(!std::is_array_v<T>)
[[nodiscard]] TUniquePtr<T> MakeUnique(ArgTypes&&... Args)
{
    return TUniquePtr<T>(new T(Forward<ArgTypes>(Args)...));
}

// Value-initialised elements, as the engine's.
template <typename T>
    requires std::is_unbounded_array_v<T>
[[nodiscard]] TUniquePtr<T> MakeUnique(SIZE_T Size)
{
    // The trailing () zeroes built-in types. A Size of 0 still yields a non-null pointer, so
    // IsValid() is true.
    return TUniquePtr<T>(new std::remove_extent_t<T>[Size]());
}
