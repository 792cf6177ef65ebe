/*
 * Builds delegate instances whose target is a UObject method, a functor guarded by a UObject, or a
 * UFUNCTION found by name. Each maker wraps its object in a weak target and passes that, with the
 * payload, to MakeDelegateInstance. A target offers Pin, which yields the object only while it is
 * alive, and Call, which does the work for a pinned object. Call does not test for life itself, so
 * Pin must have returned non-null first.
 */
#pragma once

// The UObject side of Core's delegates: BindUObject, BindWeakLambda and BindUFunction (and their Create and Add
// forms) hold the object weakly, so a binding to a destroyed object, or one marked as garbage, is skipped.
// BindUFunction checks that the object has a UFUNCTION of that name taking the delegate's parameters and the
// payload; otherwise it logs an error and the binding never runs.

#include "Delegates/DelegateUObjectBinding.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

#include <functional>
#include <type_traits>

namespace UE::CoreUObject::Private
{
    // Calls the object's UFUNCTION of that name; false when it has none.
    COREUOBJECT_API bool InvokeFunctionByName(UObject* Object, FName FunctionName, void* const* Arguments,
                                              void* Result);

    template <typename UserClass>
    struct TWeakUObjectTarget
    {
        FWeakObjectPtr Object;
        // Keeps the static type that the weak pointer loses. It may dangle once the object is
        // destroyed, so go through Pin, which tests the weak pointer before handing it out.
        UserClass* Raw = nullptr;

        UserClass* Pin() const { return Object.Get() != nullptr ? Raw : nullptr; }
        const void* GetObject() const { return Object.Get(); }
        UObject* GetUObject() const { return Object.Get(); }
    };

    template <typename UserClass, typename MethodPtrType>
    struct TUObjectMethodTarget : TWeakUObjectTarget<UserClass>
    {
        MethodPtrType Method;

        template <typename... ArgTypes>
        decltype(auto) Call(UserClass* Pinned, ArgTypes&&... Args) const
        {
            return std::invoke(Method, Pinned, Forward<ArgTypes>(Args)...);
        }
    };

    template <typename UserClass, typename FunctorType>
    struct TUObjectLambdaTarget : TWeakUObjectTarget<UserClass>
    {
        // Mutable because Call is const while a functor may change its own captures; such changes
        // last from one call to the next.
        mutable FunctorType Functor;

        // The pinned object is not passed to the functor; it only decides whether the call
        // happens.
        template <typename... ArgTypes>
        decltype(auto) Call(UserClass*, ArgTypes&&... Args) const
        {
            return std::invoke(Functor, Forward<ArgTypes>(Args)...);
        }
    };

    template <typename FuncType>
    struct TUFunctionTarget;

    template <typename RetType, typename... ParamTypes>
    struct TUFunctionTarget<RetType(ParamTypes...)> : TWeakUObjectTarget<UObject>
    {
        FName FunctionName;

        template <typename... ArgTypes>
        RetType Call(UObject* Pinned, ArgTypes&&... Args) const
        {
            // One address per argument, in order. The closing null also keeps the array from
            // having zero length when there are no arguments. The addresses are meant for use
            // during this call only.
            void* const Arguments[] = {ArgumentAddress(Args)..., nullptr};
            if constexpr (std::is_void_v<RetType>)
            {
                InvokeFunctionByName(Pinned, FunctionName, Arguments, nullptr);
            }
            else
            {
                // Value-initialized because the success flag of the invocation is not looked at:
                // if no function ran, an int32 delegate returns 0. The return type must therefore
                // be default-constructible.
                std::remove_cvref_t<RetType> Result{};
                InvokeFunctionByName(Pinned, FunctionName, Arguments, &Result);
                return Result;
            }
        }
    };

    template <typename UserClass>
    TWeakUObjectTarget<UserClass> WeakTarget(UserClass* Object)
    {
        // A null object is allowed here and gives a target whose Pin returns null.
        return TWeakUObjectTarget<UserClass>{FWeakObjectPtr(Object), Object};
    }

    template <typename FuncType, typename... VarTypes>
    struct TUFunctionSignature;

    // Splits the signature so that payload types can follow the delegate's own parameters. For
    // void(int32) with an FName payload, the function is checked against int32, then FName.
    template <typename RetType, typename... ParamTypes, typename... VarTypes>
    struct TUFunctionSignature<RetType(ParamTypes...), VarTypes...>
    {
        static bool Check(const UObject* Object, FName FunctionName)
        {
            return CheckDynamicBinding<RetType, ParamTypes..., VarTypes...>(Object, FunctionName);
        }
    };
}

template <typename FuncType, typename UserClass, typename MethodPtrType, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeUObjectDelegateInstance(UserClass* InUserObject, MethodPtrType InMethod,
                                                           VarTypes... Vars)
{
    using FTarget = UE::CoreUObject::Private::TUObjectMethodTarget<UserClass, MethodPtrType>;
    // The inner weak target initializes the base part of the aggregate, and InMethod the member
    // after it.
    return MakeDelegateInstance<FuncType>(FTarget{UE::CoreUObject::Private::WeakTarget(InUserObject), InMethod},
                                          MoveTemp(Vars)...);
}

// The decayed type makes the target own its functor: an lvalue is copied and an rvalue moved, so
// no reference to the caller's variable is kept.
template <typename FuncType, typename UserClass, typename FunctorType, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeWeakLambdaDelegateInstance(UserClass* InUserObject, FunctorType&& InFunctor,
                                                              VarTypes... Vars)
{
    using FTarget = UE::CoreUObject::Private::TUObjectLambdaTarget<UserClass, std::decay_t<FunctorType>>;
    return MakeDelegateInstance<FuncType>(
        FTarget{UE::CoreUObject::Private::WeakTarget(InUserObject), Forward<FunctorType>(InFunctor)},
        MoveTemp(Vars)...);
}

template <typename FuncType, typename UserClass, typename... VarTypes>
TDelegateInstancePtr<FuncType> MakeUFunctionDelegateInstance(UserClass* InUserObject, const FName& InFunctionName,
                                                             VarTypes... Vars)
{
    using namespace UE::CoreUObject::Private;
    // Constness is dropped because invocation by name takes a plain UObject*, while UserClass may
    // be const.
    UObject* Object = const_cast<UObject*>(static_cast<const UObject*>(InUserObject));
    const bool bFits = TUFunctionSignature<FuncType, VarTypes...>::Check(Object, InFunctionName);
    // On a mismatch an instance is still made, but around a null object, so Pin stops each call
    // before the name is looked up.
    return MakeDelegateInstance<FuncType>(
        TUFunctionTarget<FuncType>{WeakTarget(bFits ? Object : nullptr), InFunctionName}, MoveTemp(Vars)...);
}
