#pragma once

// The engine's reference-counted pointers. TSharedRef always points at an object, TSharedPtr may be null, TWeakPtr
// observes without owning and Pin()s to use, TSharedFromThis lets an object hand out references to itself.
//
// Reference counts are atomic whatever ESPMode says: modules share pointers with worker threads, and a count that
// is only safe on one thread is a fault waiting for the day someone does. A pointer object itself is no more
// thread-safe than a plain pointer; the counts behind it are.
//
// The count block is type-erased, so copying or destroying a pointer needs only a declaration of its class.

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <atomic>
#include <memory>
#include <new>
#include <type_traits>

enum class ESPMode : uint8
{
    NotThreadSafe = 0,
    ThreadSafe = 1,
};

template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedRef;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedPtr;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TWeakPtr;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedFromThis;

namespace SharedPointerInternals
{
    // Shared references together hold one weak reference, so the block outlives the object until the last weak
    // pointer lets go.
    class FReferenceController
    {
    public:
        FReferenceController() = default;
        FReferenceController(const FReferenceController&) = delete;
        FReferenceController& operator=(const FReferenceController&) = delete;

        void AddSharedReference() { SharedReferenceCount.fetch_add(1, std::memory_order_relaxed); }

        // For Pin(): succeeds only while the object is alive, so a dying object is never resurrected.
        bool ConditionallyAddSharedReference()
        {
            int32 Count = SharedReferenceCount.load(std::memory_order_relaxed);
            do
            {
                if (Count == 0)
                {
                    return false;
                }
            } while (!SharedReferenceCount.compare_exchange_weak(Count, Count + 1, std::memory_order_acquire,
                                                                 std::memory_order_relaxed));
            return true;
        }

        void ReleaseSharedReference()
        {
            if (SharedReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            {
                DestroyObject();
                ReleaseWeakReference();
            }
        }

        void AddWeakReference() { WeakReferenceCount.fetch_add(1, std::memory_order_relaxed); }

        void ReleaseWeakReference()
        {
            if (WeakReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            {
                delete this;
            }
        }

        int32 GetSharedReferenceCount() const { return SharedReferenceCount.load(std::memory_order_relaxed); }

    protected:
        virtual ~FReferenceController() = default;
        virtual void DestroyObject() = 0;

    private:
        std::atomic<int32> SharedReferenceCount{1};
        std::atomic<int32> WeakReferenceCount{1};
    };

    template <class ObjectType, class DeleterType>
    class TReferenceControllerWithDeleter final : public FReferenceController
    {
    public:
        TReferenceControllerWithDeleter(ObjectType* InObject, DeleterType&& InDeleter)
            : Object(InObject), Deleter(MoveTemp(InDeleter))
        {
        }

    private:
        void DestroyObject() override { Deleter(Object); }

        ObjectType* Object;
        DeleterType Deleter;
    };

    // MakeShared's block: the object lives inside it, one allocation for both.
    template <class ObjectType>
    class TIntrusiveReferenceController final : public FReferenceController
    {
    public:
        template <class... ArgTypes>
        explicit TIntrusiveReferenceController(ArgTypes&&... Args)
        {
            ::new (static_cast<void*>(Storage)) ObjectType(Forward<ArgTypes>(Args)...);
        }

        ObjectType* GetObjectPtr() { return std::launder(reinterpret_cast<ObjectType*>(Storage)); }

    private:
        void DestroyObject() override { GetObjectPtr()->~ObjectType(); }

        alignas(ObjectType) unsigned char Storage[sizeof(ObjectType)];
    };

    template <class ObjectType>
    struct TDefaultDeleter
    {
        void operator()(ObjectType* Object) const { delete Object; }
    };

    // One owning share of a block; null holds nothing.
    class FSharedCount
    {
    public:
        FSharedCount() = default;
        // Takes over the reference the block was created with.
        explicit FSharedCount(FReferenceController* InController) : Controller(InController) {}
        FSharedCount(const FSharedCount& Other) : Controller(Other.Controller)
        {
            if (Controller)
            {
                Controller->AddSharedReference();
            }
        }
        FSharedCount(FSharedCount&& Other) noexcept : Controller(Exchange(Other.Controller, nullptr)) {}
        FSharedCount& operator=(const FSharedCount&) = delete;
        FSharedCount& operator=(FSharedCount&&) = delete;
        ~FSharedCount()
        {
            if (Controller)
            {
                Controller->ReleaseSharedReference();
            }
        }

        void SwapWith(FSharedCount& Other) { Swap(Controller, Other.Controller); }
        FReferenceController* GetController() const { return Controller; }
        int32 GetSharedReferenceCount() const { return Controller ? Controller->GetSharedReferenceCount() : 0; }

    private:
        FReferenceController* Controller = nullptr;
    };

    // One weak share of a block.
    class FWeakCount
    {
    public:
        FWeakCount() = default;
        explicit FWeakCount(FReferenceController* InController) : Controller(InController)
        {
            if (Controller)
            {
                Controller->AddWeakReference();
            }
        }
        FWeakCount(const FWeakCount& Other) : FWeakCount(Other.Controller) {}
        FWeakCount(FWeakCount&& Other) noexcept : Controller(Exchange(Other.Controller, nullptr)) {}
        FWeakCount& operator=(const FWeakCount&) = delete;
        FWeakCount& operator=(FWeakCount&&) = delete;
        ~FWeakCount()
        {
            if (Controller)
            {
                Controller->ReleaseWeakReference();
            }
        }

        void SwapWith(FWeakCount& Other) { Swap(Controller, Other.Controller); }
        bool IsAlive() const { return Controller && Controller->GetSharedReferenceCount() > 0; }

        // A new share if the object is still alive, else a null one.
        FSharedCount Pin() const
        {
            return FSharedCount(Controller && Controller->ConditionallyAddSharedReference() ? Controller : nullptr);
        }

    private:
        FReferenceController* Controller = nullptr;
    };

    template <class ObjectType, class DeleterType = TDefaultDeleter<ObjectType>>
    FReferenceController* NewControllerFor(ObjectType* Object, DeleterType&& Deleter = DeleterType())
    {
        return Object ? new TReferenceControllerWithDeleter<ObjectType, std::decay_t<DeleterType>>(
                            Object, std::decay_t<DeleterType>(Forward<DeleterType>(Deleter)))
                      : nullptr;
    }

    // What MakeShareable returns: a raw pointer on its way into a shared pointer or reference.
    template <class ObjectType, class DeleterType = TDefaultDeleter<ObjectType>>
    struct TRawPtrProxy
    {
        ObjectType* Object;
        DeleterType Deleter;
    };

    template <class PointerType, class OtherType>
    concept CConvertiblePointer = std::is_convertible_v<OtherType*, PointerType*>;

    // Lets a TSharedFromThis base learn which block owns it; a no-op for other classes.
    template <class ObjectType, class OtherType, ESPMode Mode>
    void EnableSharedFromThis(const FSharedCount& Count, ObjectType* Object,
                              const TSharedFromThis<OtherType, Mode>* Shareable);
    inline void EnableSharedFromThis(const FSharedCount&, ...) {}
}

template <class ObjectType, ESPMode Mode>
class TSharedRef
{
public:
    using ElementType = ObjectType;

    // Takes ownership; the object must not be null.
    template <class OtherType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    explicit TSharedRef(OtherType* InObject)
        : TSharedRef(SharedPointerInternals::FSharedCount(SharedPointerInternals::NewControllerFor(InObject)), InObject)
    {
        SharedPointerInternals::EnableSharedFromThis(Count, InObject, InObject);
    }

    template <class OtherType, class DeleterType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TSharedRef(OtherType* InObject, DeleterType&& InDeleter)
        : TSharedRef(SharedPointerInternals::FSharedCount(
                         SharedPointerInternals::NewControllerFor(InObject, Forward<DeleterType>(InDeleter))),
                     InObject)
    {
        SharedPointerInternals::EnableSharedFromThis(Count, InObject, InObject);
    }

    template <class OtherType, class DeleterType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TSharedRef(SharedPointerInternals::TRawPtrProxy<OtherType, DeleterType>&& Proxy)
        : TSharedRef(Proxy.Object, MoveTemp(Proxy.Deleter))
    {
    }

    // A moved-from reference would be null, which a reference never is, so moving copies.
    TSharedRef(const TSharedRef& Other) = default;

    template <class OtherType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TSharedRef(const TSharedRef<OtherType, Mode>& Other) : Object(Other.Object), Count(Other.Count)
    {
    }

    // Shares Other's ownership while pointing at InObject, typically a part or a cast of Other's object.
    template <class OtherType>
    TSharedRef(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject) : Object(InObject), Count(Other.Count)
    {
        check(InObject != nullptr);
    }

    TSharedRef& operator=(const TSharedRef& Other)
    {
        TSharedRef Copy(Other);
        Swap(Object, Copy.Object);
        Count.SwapWith(Copy.Count);
        return *this;
    }

    ObjectType& Get() const { return *Object; }
    ObjectType* operator->() const { return Object; }
    ObjectType& operator*() const { return *Object; }

    // Always true: kept for code that handles references and pointers alike.
    bool IsValid() const { return Object != nullptr; }

    int32 GetSharedReferenceCount() const { return Count.GetSharedReferenceCount(); }
    bool IsUnique() const { return GetSharedReferenceCount() == 1; }

    TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(*this); }
    TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }

    // Internal: adopts a share that the caller made for this object.
    TSharedRef(SharedPointerInternals::FSharedCount&& InCount, ObjectType* InObject)
        : Object(InObject), Count(MoveTemp(InCount))
    {
        check(InObject != nullptr);
    }

private:
    template <class, ESPMode>
    friend class TSharedRef;
    template <class, ESPMode>
    friend class TSharedPtr;
    template <class, ESPMode>
    friend class TWeakPtr;

    ObjectType* Object;
    SharedPointerInternals::FSharedCount Count;
};

template <class ObjectType, ESPMode Mode>
class TSharedPtr
{
public:
    using ElementType = ObjectType;

    TSharedPtr() = default;
    TSharedPtr(std::nullptr_t) {}

    // Takes ownership; null makes an empty pointer.
    template <class OtherType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    explicit TSharedPtr(OtherType* InObject)
        : Object(InObject), Count(SharedPointerInternals::NewControllerFor(InObject))
    {
        SharedPointerInternals::EnableSharedFromThis(Count, InObject, InObject);
    }

    template <class OtherType, class DeleterType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TSharedPtr(OtherType* InObject, DeleterType&& InDeleter)
        : Object(InObject), Count(SharedPointerInternals::NewControllerFor(InObject, Forward<DeleterType>(InDeleter)))
    {
        SharedPointerInternals::EnableSharedFromThis(Count, InObject, InObject);
    }

    template <class OtherType, class DeleterType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TSharedPtr(SharedPointerInternals::TRawPtrProxy<OtherType, DeleterType>&& Proxy)
        : TSharedPtr(Proxy.Object, MoveTemp(Proxy.Deleter))
    {
    }

    TSharedPtr(const TSharedPtr& Other) = default;
    TSharedPtr(TSharedPtr&& Other) noexcept : Object(Exchange(Other.Object, nullptr)), Count(MoveTemp(Other.Count)) {}

    template <class OtherType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TSharedPtr(const TSharedPtr<OtherType, Mode>& Other) : Object(Other.Object), Count(Other.Count)
    {
    }

    template <class OtherType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TSharedPtr(TSharedPtr<OtherType, Mode>&& Other)
        : Object(Exchange(Other.Object, nullptr)), Count(MoveTemp(Other.Count))
    {
    }

    template <class OtherType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TSharedPtr(const TSharedRef<OtherType, Mode>& Other) : Object(Other.Object), Count(Other.Count)
    {
    }

    // Shares Other's ownership while pointing at InObject, typically a part or a cast of Other's object.
    template <class OtherType>
    TSharedPtr(const TSharedPtr<OtherType, Mode>& Other, ObjectType* InObject) : Object(InObject), Count(Other.Count)
    {
    }

    template <class OtherType>
    TSharedPtr(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject) : Object(InObject), Count(Other.Count)
    {
    }

    TSharedPtr& operator=(const TSharedPtr& Other)
    {
        TSharedPtr Copy(Other);
        SwapWith(Copy);
        return *this;
    }

    TSharedPtr& operator=(TSharedPtr&& Other) noexcept
    {
        TSharedPtr Moved(MoveTemp(Other));
        SwapWith(Moved);
        return *this;
    }

    TSharedPtr& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    template <class OtherType, class DeleterType>
    TSharedPtr& operator=(SharedPointerInternals::TRawPtrProxy<OtherType, DeleterType>&& Proxy)
    {
        TSharedPtr Adopted(MoveTemp(Proxy));
        SwapWith(Adopted);
        return *this;
    }

    // The pointer must not be null.
    TSharedRef<ObjectType, Mode> ToSharedRef() const
    {
        checkf(IsValid(), TEXT("ToSharedRef called on a null TSharedPtr"));
        return TSharedRef<ObjectType, Mode>(SharedPointerInternals::FSharedCount(Count), Object);
    }

    TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }

    ObjectType* Get() const { return Object; }
    bool IsValid() const { return Object != nullptr; }
    explicit operator bool() const { return Object != nullptr; }

    ObjectType* operator->() const
    {
        check(IsValid());
        return Object;
    }

    ObjectType& operator*() const
    {
        check(IsValid());
        return *Object;
    }

    void Reset()
    {
        TSharedPtr Released(MoveTemp(*this));
    }

    int32 GetSharedReferenceCount() const { return Count.GetSharedReferenceCount(); }
    bool IsUnique() const { return GetSharedReferenceCount() == 1; }

    // Internal: adopts a share that the caller made for this object.
    TSharedPtr(SharedPointerInternals::FSharedCount&& InCount, ObjectType* InObject)
        : Object(InCount.GetController() ? InObject : nullptr), Count(MoveTemp(InCount))
    {
    }

private:
    template <class, ESPMode>
    friend class TSharedRef;
    template <class, ESPMode>
    friend class TSharedPtr;
    template <class, ESPMode>
    friend class TWeakPtr;

    void SwapWith(TSharedPtr& Other)
    {
        Swap(Object, Other.Object);
        Count.SwapWith(Other.Count);
    }

    ObjectType* Object = nullptr;
    SharedPointerInternals::FSharedCount Count;
};

template <class ObjectType, ESPMode Mode>
class TWeakPtr
{
public:
    using ElementType = ObjectType;

    TWeakPtr() = default;
    TWeakPtr(std::nullptr_t) {}

    template <class OtherType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TWeakPtr(const TSharedRef<OtherType, Mode>& Shared) : Object(Shared.Object), Count(Shared.Count.GetController())
    {
    }

    template <class OtherType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TWeakPtr(const TSharedPtr<OtherType, Mode>& Shared) : Object(Shared.Object), Count(Shared.Count.GetController())
    {
    }

    TWeakPtr(const TWeakPtr& Other) = default;
    TWeakPtr(TWeakPtr&& Other) noexcept : Object(Exchange(Other.Object, nullptr)), Count(MoveTemp(Other.Count)) {}

    template <class OtherType>
        requires SharedPointerInternals::CConvertiblePointer<ObjectType, OtherType>
    TWeakPtr(const TWeakPtr<OtherType, Mode>& Other) : Object(Other.Object), Count(Other.Count)
    {
    }

    TWeakPtr& operator=(const TWeakPtr& Other)
    {
        TWeakPtr Copy(Other);
        SwapWith(Copy);
        return *this;
    }

    TWeakPtr& operator=(TWeakPtr&& Other) noexcept
    {
        TWeakPtr Moved(MoveTemp(Other));
        SwapWith(Moved);
        return *this;
    }

    TWeakPtr& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }

    // A share of the object while it lives, else null; hold the result for as long as the object is used.
    TSharedPtr<ObjectType, Mode> Pin() const { return TSharedPtr<ObjectType, Mode>(Count.Pin(), Object); }

    // The answer can change at once on another thread; Pin() and test the result to use the object.
    bool IsValid() const { return Object != nullptr && Count.IsAlive(); }

    void Reset()
    {
        TWeakPtr Released(MoveTemp(*this));
    }

    // True only while the object lives.
    bool HasSameObject(const void* InOtherPtr) const { return InOtherPtr != nullptr && Pin().Get() == InOtherPtr; }

    // Internal: for casts of weak pointers.
    TWeakPtr(const SharedPointerInternals::FWeakCount& InCount, ObjectType* InObject)
        : Object(InObject), Count(InCount)
    {
    }

private:
    template <class, ESPMode>
    friend class TWeakPtr;
    template <class, ESPMode>
    friend class TSharedFromThis;
    template <class OtherType, class FromType, ESPMode OtherMode>
    friend TWeakPtr<OtherType, OtherMode> StaticCastWeakPtr(const TWeakPtr<FromType, OtherMode>& InWeakPtr);

    void SwapWith(TWeakPtr& Other)
    {
        Swap(Object, Other.Object);
        Count.SwapWith(Other.Count);
    }

    ObjectType* Object = nullptr;
    SharedPointerInternals::FWeakCount Count;
};

// Derive from this to let an object owned by shared pointers hand out shared references to itself.
template <class ObjectType, ESPMode Mode>
class TSharedFromThis
{
public:
    // Only for an object that a shared pointer owns already; a check failure otherwise (and in its constructor).
    TSharedRef<ObjectType, Mode> AsShared()
    {
        TSharedPtr<ObjectType, Mode> Shared = WeakThis.Pin();
        checkf(Shared.IsValid(), TEXT("AsShared called on an object that no shared pointer owns"));
        return Shared.ToSharedRef();
    }

    TSharedRef<const ObjectType, Mode> AsShared() const
    {
        return const_cast<TSharedFromThis*>(this)->AsShared();
    }

    TWeakPtr<ObjectType, Mode> AsWeak() { return WeakThis; }
    TWeakPtr<const ObjectType, Mode> AsWeak() const { return WeakThis; }

    bool DoesSharedInstanceExist() const { return WeakThis.IsValid(); }

    // Internal: called when a shared pointer first takes ownership of the object.
    template <class OtherType>
    void UpdateWeakReferenceInternal(const SharedPointerInternals::FSharedCount& Count, OtherType* InObject) const
    {
        if (!WeakThis.IsValid())
        {
            WeakThis = TWeakPtr<ObjectType, Mode>(SharedPointerInternals::FWeakCount(Count.GetController()),
                                                  const_cast<std::remove_cv_t<OtherType>*>(InObject));
        }
    }

protected:
    TSharedFromThis() = default;
    // A copy is another object, owned by whoever owns it, so the link to the owner is not copied.
    TSharedFromThis(const TSharedFromThis&) {}
    TSharedFromThis& operator=(const TSharedFromThis&) { return *this; }
    ~TSharedFromThis() = default;

    template <class OtherType>
    static TSharedRef<OtherType, Mode> SharedThis(OtherType* ThisPtr)
    {
        return TSharedRef<OtherType, Mode>(ThisPtr->AsShared(), ThisPtr);
    }

    template <class OtherType>
    static TSharedRef<const OtherType, Mode> SharedThis(const OtherType* ThisPtr)
    {
        return TSharedRef<const OtherType, Mode>(ThisPtr->AsShared(), ThisPtr);
    }

private:
    mutable TWeakPtr<ObjectType, Mode> WeakThis;
};

template <class ObjectType, class OtherType, ESPMode Mode>
void SharedPointerInternals::EnableSharedFromThis(const FSharedCount& Count, ObjectType* Object,
                                                  const TSharedFromThis<OtherType, Mode>* Shareable)
{
    if (Shareable)
    {
        Shareable->UpdateWeakReferenceInternal(Count, Object);
    }
}

// The object and its count block in one allocation.
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe, class... ArgTypes>
[[nodiscard]] TSharedRef<ObjectType, Mode> MakeShared(ArgTypes&&... Args)
{
    using FController = SharedPointerInternals::TIntrusiveReferenceController<ObjectType>;
    auto* Controller = new FController(Forward<ArgTypes>(Args)...);
    ObjectType* Object = Controller->GetObjectPtr();
    SharedPointerInternals::FSharedCount Count(Controller);
    SharedPointerInternals::EnableSharedFromThis(Count, Object, Object);
    return TSharedRef<ObjectType, Mode>(MoveTemp(Count), Object);
}

template <class ObjectType>
[[nodiscard]] SharedPointerInternals::TRawPtrProxy<ObjectType> MakeShareable(ObjectType* InObject)
{
    return {InObject, {}};
}

template <class ObjectType, class DeleterType>
[[nodiscard]] SharedPointerInternals::TRawPtrProxy<ObjectType, std::decay_t<DeleterType>>
MakeShareable(ObjectType* InObject, DeleterType&& InDeleter)
{
    return {InObject, Forward<DeleterType>(InDeleter)};
}

template <class ToType, class FromType, ESPMode Mode>
TSharedRef<ToType, Mode> StaticCastSharedRef(const TSharedRef<FromType, Mode>& InSharedRef)
{
    return TSharedRef<ToType, Mode>(InSharedRef, static_cast<ToType*>(&InSharedRef.Get()));
}

template <class ToType, class FromType, ESPMode Mode>
TSharedPtr<ToType, Mode> StaticCastSharedPtr(const TSharedPtr<FromType, Mode>& InSharedPtr)
{
    return TSharedPtr<ToType, Mode>(InSharedPtr, static_cast<ToType*>(InSharedPtr.Get()));
}

template <class ToType, class FromType, ESPMode Mode>
TSharedRef<ToType, Mode> ConstCastSharedRef(const TSharedRef<FromType, Mode>& InSharedRef)
{
    return TSharedRef<ToType, Mode>(InSharedRef, const_cast<ToType*>(&InSharedRef.Get()));
}

template <class ToType, class FromType, ESPMode Mode>
TSharedPtr<ToType, Mode> ConstCastSharedPtr(const TSharedPtr<FromType, Mode>& InSharedPtr)
{
    return TSharedPtr<ToType, Mode>(InSharedPtr, const_cast<ToType*>(InSharedPtr.Get()));
}

template <class ToType, class FromType, ESPMode Mode>
TWeakPtr<ToType, Mode> StaticCastWeakPtr(const TWeakPtr<FromType, Mode>& InWeakPtr)
{
    return TWeakPtr<ToType, Mode>(InWeakPtr.Count, static_cast<ToType*>(InWeakPtr.Object));
}

template <class A, class B, ESPMode Mode>
bool operator==(const TSharedRef<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs)
{
    return &Lhs.Get() == &Rhs.Get();
}

template <class A, class B, ESPMode Mode>
bool operator==(const TSharedPtr<A, Mode>& Lhs, const TSharedPtr<B, Mode>& Rhs)
{
    return Lhs.Get() == Rhs.Get();
}

template <class A, class B, ESPMode Mode>
bool operator==(const TSharedPtr<A, Mode>& Lhs, const TSharedRef<B, Mode>& Rhs)
{
    return Lhs.Get() == &Rhs.Get();
}

template <class A, ESPMode Mode>
bool operator==(const TSharedPtr<A, Mode>& Lhs, std::nullptr_t)
{
    return !Lhs.IsValid();
}

// Two weak pointers are equal while they observe the same living object, or when both observe none.
template <class A, class B, ESPMode Mode>
bool operator==(const TWeakPtr<A, Mode>& Lhs, const TWeakPtr<B, Mode>& Rhs)
{
    return Lhs.Pin().Get() == Rhs.Pin().Get();
}

template <class A, ESPMode Mode>
bool operator==(const TWeakPtr<A, Mode>& Lhs, std::nullptr_t)
{
    return !Lhs.IsValid();
}

template <class ObjectType, ESPMode Mode>
uint32 GetTypeHash(const TSharedRef<ObjectType, Mode>& InSharedRef)
{
    return GetTypeHash(&InSharedRef.Get());
}

template <class ObjectType, ESPMode Mode>
uint32 GetTypeHash(const TSharedPtr<ObjectType, Mode>& InSharedPtr)
{
    return GetTypeHash(InSharedPtr.Get());
}
