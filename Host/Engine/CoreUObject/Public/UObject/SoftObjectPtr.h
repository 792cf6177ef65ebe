/*
 * Stores a path as the lasting identity of a reference and a weak pointer as a cache of the object
 * it leads to. The untyped struct does the lookup and loading; the two templates wrap it and
 * filter each result, one by object type and the other by class ancestry. Get does not ask for a
 * load, while LoadSynchronous does. Equality and hashing go by path alone, so they give the same
 * answer before and after loading.
 */
#pragma once

// Soft references: a path to an object that may not be loaded, plus a weak pointer to it once it is found.

#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

#include <cstddef>
#include <type_traits>

struct COREUOBJECT_API FSoftObjectPtr
{
    FSoftObjectPtr() = default;
    FSoftObjectPtr(const FSoftObjectPath& InPath) : ObjectPath(InPath) {}
    FSoftObjectPtr(const UObject* Object);

    // The object while it is loaded, found again by path when the weak pointer no longer reaches it.
    UObject* Get() const;
    UObject* LoadSynchronous() const;
    const FSoftObjectPath& ToSoftObjectPath() const { return ObjectPath; }

    // Looks at the path only, so a reference can be non-null while Get returns null.
    bool IsNull() const { return ObjectPath.IsNull(); }
    bool IsValid() const { return Get() != nullptr; }
    // Named but not loaded.
    bool IsPending() const { return !IsNull() && !IsValid(); }
    void Reset();

    // Paths compare without regard to case: "/Game/Audio/Table.Table" equals
    // "/game/audio/table.table".
    bool operator==(const FSoftObjectPtr& Other) const { return ObjectPath == Other.ObjectPath; }
    friend uint32 GetTypeHash(const FSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.ObjectPath); }

private:
    FSoftObjectPath ObjectPath;
    // Mutable so that const lookups can refresh it; it takes no part in equality or hashing.
    mutable FWeakObjectPtr WeakPtr;
};

template <typename T>
class TSoftObjectPtr
{
public:
    using ElementType = T;

    TSoftObjectPtr() = default;
    TSoftObjectPtr(std::nullptr_t) {}
    TSoftObjectPtr(const FSoftObjectPath& InPath) : SoftObjectPtr(InPath) {}

    // Takes a pointer to T or to a child of T; a parent pointer is rejected at compile time.
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    TSoftObjectPtr(U* Object) : SoftObjectPtr(static_cast<const T*>(Object))
    {
    }

    T* Get() const { return Cast<T>(SoftObjectPtr.Get()); }
    T* LoadSynchronous() const { return Cast<T>(SoftObjectPtr.LoadSynchronous()); }
    // Gives null while the object is not loaded, so check the result of Get first.
    T* operator->() const { return Get(); }
    const FSoftObjectPath& ToSoftObjectPath() const { return SoftObjectPtr.ToSoftObjectPath(); }
    FString ToString() const { return ToSoftObjectPath().ToString(); }
    FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }
    FString GetLongPackageName() const { return ToSoftObjectPath().GetLongPackageName(); }

    bool IsNull() const { return SoftObjectPtr.IsNull(); }
    bool IsValid() const { return Get() != nullptr; }
    // Uses the typed IsValid: a loaded object that is not a T also counts as pending here.
    bool IsPending() const { return !IsNull() && !IsValid(); }
    void Reset() { SoftObjectPtr.Reset(); }
    explicit operator bool() const { return IsValid(); }

    bool operator==(const TSoftObjectPtr& Other) const { return SoftObjectPtr == Other.SoftObjectPtr; }
    friend uint32 GetTypeHash(const TSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.SoftObjectPtr); }

private:
    FSoftObjectPtr SoftObjectPtr;
};

// A soft reference to a class that is T or a child of it.
template <typename T>
class TSoftClassPtr
{
public:
    using ElementType = T;

    TSoftClassPtr() = default;
    TSoftClassPtr(std::nullptr_t) {}
    TSoftClassPtr(const FSoftObjectPath& InPath) : SoftObjectPtr(InPath) {}
    // Any class is accepted and its path kept; the ancestry check comes later, in Get and
    // LoadSynchronous.
    TSoftClassPtr(const UClass* Class) : SoftObjectPtr(Class) {}

    UClass* Get() const { return AsChildClass(SoftObjectPtr.Get()); }
    UClass* LoadSynchronous() const { return AsChildClass(SoftObjectPtr.LoadSynchronous()); }
    const FSoftObjectPath& ToSoftObjectPath() const { return SoftObjectPtr.ToSoftObjectPath(); }
    FString ToString() const { return ToSoftObjectPath().ToString(); }

    bool IsNull() const { return SoftObjectPtr.IsNull(); }
    bool IsValid() const { return Get() != nullptr; }
    bool IsPending() const { return !IsNull() && !IsValid(); }
    void Reset() { SoftObjectPtr.Reset(); }
    explicit operator bool() const { return IsValid(); }

    bool operator==(const TSoftClassPtr& Other) const { return SoftObjectPtr == Other.SoftObjectPtr; }
    friend uint32 GetTypeHash(const TSoftClassPtr& Ptr) { return GetTypeHash(Ptr.SoftObjectPtr); }

private:
    static UClass* AsChildClass(UObject* Object)
    {
        UClass* Class = Cast<UClass>(Object);
        // The cast drops objects that are not classes, and IsChildOf drops unrelated classes. T
        // itself passes.
        return Class != nullptr && Class->IsChildOf(T::StaticClass()) ? Class : nullptr;
    }

    FSoftObjectPtr SoftObjectPtr;
};
