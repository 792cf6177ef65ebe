#pragma once

// The bindings behind delegates. One class template, TDelegateInstance, holds any binding: a target that knows
// what is called and whether it may be called, plus the payload values bound after the target's own arguments.
//
// A target is a small copyable struct with:
//
//     auto Pin() const;                  // a guard that is true while the target may be called and keeps its
//                                        // object alive while held (bool, TSharedPtr, a raw pointer, ...)
//     template <typename PinnedType, typename... ArgTypes>
//     decltype(auto) Call(const PinnedType& Pinned, ArgTypes&&... Args) const;   // only with a true guard
//     const void* GetObject() const;     // the bound object while it lives, for IsBoundToObject; else null
//     UObject* GetUObject() const;       // optional: the bound UObject while it lives
//
// Core brings the targets for functions, functors, raw objects and shared pointers; CoreUObject brings those for
// UObjects (see Delegates/DelegateUObjectBinding.h).

#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"

#include <functional>
#include <tuple>
#include <type_traits>

template <typename FuncType>
class IBaseDelegateInstance;

template <typename RetType, typename... ParamTypes>
class IBaseDelegateInstance<RetType(ParamTypes...)> : public IDelegateInstance
{
public:
    // Only while IsSafeToExecute; a check failure otherwise.
    virtual RetType Execute(ParamTypes... Params) const = 0;

    // Calls and returns true if the binding may run now; returns false otherwise. A result is dropped.
    virtual bool ExecuteIfSafe(ParamTypes... Params) const = 0;

    // A copy with the same handle, for a copied delegate.
    virtual TSharedPtr<IBaseDelegateInstance> Clone() const = 0;
};

template <typename FuncType>
using TDelegateInstancePtr = TSharedPtr<IBaseDelegateInstance<FuncType>>;

template <typename FuncType, typename TargetType, typename... VarTypes>
class TDelegateInstance;

template <typename RetType, typename... ParamTypes, typename TargetType, typename... VarTypes>
class TDelegateInstance<RetType(ParamTypes...), TargetType, VarTypes...> final
    : public IBaseDelegateInstance<RetType(ParamTypes...)>
{
public:
    template <typename InTargetType, typename... InVarTypes>
    explicit TDelegateInstance(InTargetType&& InTarget, InVarTypes&&... InVars)
        : Target(Forward<InTargetType>(InTarget)), Payload(Forward<InVarTypes>(InVars)...),
          Handle(FDelegateHandle::GenerateNewHandle)
    {
    }

    FDelegateHandle GetHandle() const override { return Handle; }

    bool IsSafeToExecute() const override { return static_cast<bool>(Target.Pin()); }

    bool HasSameObject(const void* InUserObject) const override
    {
        return InUserObject != nullptr && Target.GetObject() == InUserObject;
    }

    UObject* GetUObject() const override
    {
        if constexpr (requires { Target.GetUObject(); })
        {
            return Target.GetUObject();
        }
        else
        {
            return nullptr;
        }
    }

    RetType Execute(ParamTypes... Params) const override
    {
        const auto Pinned = Target.Pin();
        checkf(static_cast<bool>(Pinned), TEXT("Execute called on a delegate whose object is gone"));
        return CallWith(Pinned, Params...);
    }

    bool ExecuteIfSafe(ParamTypes... Params) const override
    {
        const auto Pinned = Target.Pin();
        if (!static_cast<bool>(Pinned))
        {
            return false;
        }
        CallWith(Pinned, Params...);
        return true;
    }

    TSharedPtr<IBaseDelegateInstance<RetType(ParamTypes...)>> Clone() const override
    {
        return MakeShared<TDelegateInstance>(*this);
    }

private:
    template <typename PinnedType>
    RetType CallWith(const PinnedType& Pinned, ParamTypes&... Params) const
    {
        return std::apply(
            [&](const VarTypes&... Vars) -> RetType {
                if constexpr (std::is_void_v<RetType>)
                {
                    Target.Call(Pinned, Forward<ParamTypes>(Params)..., Vars...);
                }
                else
                {
                    return Target.Call(Pinned, Forward<ParamTypes>(Params)..., Vars...);
                }
            },
            Payload);
    }

    TargetType Target;
    std::tuple<VarTypes...> Payload;
    FDelegateHandle Handle;
};

// A new binding with a new handle. Payload values are stored decayed, as copies.
template <typename FuncType, typename TargetType, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeDelegateInstance(TargetType&& Target, VarTypes&&... Vars)
{
    return MakeShared<TDelegateInstance<FuncType, std::decay_t<TargetType>, std::decay_t<VarTypes>...>>(
        Forward<TargetType>(Target), Forward<VarTypes>(Vars)...);
}

namespace UE::Delegates::Private
{
    // A plain function; always callable.
    template <typename FunctionPtrType>
    struct TStaticTarget
    {
        FunctionPtrType Function;

        bool Pin() const { return true; }
        const void* GetObject() const { return nullptr; }

        template <typename... ArgTypes>
        decltype(auto) Call(bool, ArgTypes&&... Args) const
        {
            return std::invoke(Function, Forward<ArgTypes>(Args)...);
        }
    };

    // A functor held by value; like the engine's, a mutable lambda keeps its state between calls.
    template <typename FunctorType>
    struct TLambdaTarget
    {
        mutable FunctorType Functor;

        bool Pin() const { return true; }
        const void* GetObject() const { return nullptr; }

        template <typename... ArgTypes>
        decltype(auto) Call(bool, ArgTypes&&... Args) const
        {
            return std::invoke(Functor, Forward<ArgTypes>(Args)...);
        }
    };

    // A method of an object nobody tracks: the caller keeps the object alive for as long as the binding.
    template <typename UserClass, typename MethodPtrType>
    struct TRawMethodTarget
    {
        UserClass* Object;
        MethodPtrType Method;

        bool Pin() const { return true; }
        const void* GetObject() const { return Object; }

        template <typename... ArgTypes>
        decltype(auto) Call(bool, ArgTypes&&... Args) const
        {
            return std::invoke(Method, Object, Forward<ArgTypes>(Args)...);
        }
    };

    // A method of an object held weakly through its shared pointers; the call holds the object alive.
    template <typename UserClass, ESPMode Mode, typename MethodPtrType>
    struct TSPMethodTarget
    {
        TWeakPtr<UserClass, Mode> Object;
        MethodPtrType Method;

        TSharedPtr<UserClass, Mode> Pin() const { return Object.Pin(); }
        const void* GetObject() const { return Object.Pin().Get(); }

        template <typename... ArgTypes>
        decltype(auto) Call(const TSharedPtr<UserClass, Mode>& Pinned, ArgTypes&&... Args) const
        {
            return std::invoke(Method, Pinned.Get(), Forward<ArgTypes>(Args)...);
        }
    };

    // A functor that runs only while an object held through its shared pointers lives.
    template <typename UserClass, ESPMode Mode, typename FunctorType>
    struct TSPLambdaTarget
    {
        TWeakPtr<UserClass, Mode> Object;
        mutable FunctorType Functor;

        TSharedPtr<UserClass, Mode> Pin() const { return Object.Pin(); }
        const void* GetObject() const { return Object.Pin().Get(); }

        template <typename... ArgTypes>
        decltype(auto) Call(const TSharedPtr<UserClass, Mode>&, ArgTypes&&... Args) const
        {
            return std::invoke(Functor, Forward<ArgTypes>(Args)...);
        }
    };

    template <typename SharedRefType>
    struct TSharedRefMode;

    template <class ObjectType, ESPMode Mode>
    struct TSharedRefMode<TSharedRef<ObjectType, Mode>>
    {
        static constexpr ESPMode Value = Mode;
    };

    // The shared reference that an object deriving from TSharedFromThis hands out for itself, typed as UserClass.
    template <typename UserClass>
    auto SharedSelf(UserClass* Object)
    {
        const auto Shared = Object->AsShared();
        constexpr ESPMode Mode = TSharedRefMode<std::remove_const_t<decltype(Shared)>>::Value;
        return TSharedRef<UserClass, Mode>(Shared, Object);
    }
}
