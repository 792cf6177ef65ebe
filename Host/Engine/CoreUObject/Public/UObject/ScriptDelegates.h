#pragma once

// Dynamic delegates: bindings by (object, function name), the object held weakly. The bound function must be a
// UFUNCTION of the object's class with the delegate's signature; otherwise an error is logged and nothing binds.
// A binding whose object is gone is skipped, and a multicast delegate drops it at its next broadcast.
// Declare delegate types with the macros of UObject/ScriptDelegateMacros.h. Game thread only.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"
#include "UObject/NameTypes.h"
#include "UObject/ReflectedTypeName.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>

namespace UE::CoreUObject::Private
{
    // "OnThing" of "&UMyClass::OnThing".
    COREUOBJECT_API FName FunctionNameOf(const TCHAR* QualifiedName);

    // The object lives and has a UFUNCTION of that name with exactly these types; logs why not otherwise.
    COREUOBJECT_API bool CheckDynamicBinding(const UObject* Object, FName FunctionName, const FString& ReturnType,
                                             const FString* const* ParamTypes, int32 NumParams);

    template <typename RetType, typename... ParamTypes>
    bool CheckDynamicBinding(const UObject* Object, FName FunctionName)
    {
        const FString* Types[] = {&TypeNameOf<ParamTypes>()..., nullptr};
        return CheckDynamicBinding(Object, FunctionName, TypeNameOf<RetType>(), Types, sizeof...(ParamTypes));
    }
}

class COREUOBJECT_API FScriptDelegate
{
public:
    // Binds without a signature check; the typed delegates check.
    void BindUFunction(UObject* InObject, const FName& InFunctionName);
    void Unbind();
    void Clear() { Unbind(); }

    // The object lives.
    bool IsBound() const;
    bool IsBoundToObject(const void* InObject) const;
    UObject* GetUObject() const;
    FName GetFunctionName() const { return FunctionName; }

    // Same object and function.
    bool operator==(const FScriptDelegate& Other) const;

    // Calls the function with the arguments' addresses and the result's (null for none); false when the object
    // is gone or no longer has the function.
    bool ProcessDelegate(void* const* Arguments, void* Result) const;

private:
    FWeakObjectPtr Object;
    FName FunctionName;
};

class COREUOBJECT_API FMulticastScriptDelegate
{
public:
    // A binding whose object lives.
    bool IsBound() const;
    bool Contains(const FScriptDelegate& Delegate) const;
    bool Contains(const UObject* InObject, FName InFunctionName) const;

    // Binds without a signature check; the typed delegates check.
    void Add(const FScriptDelegate& Delegate);
    void AddUnique(const FScriptDelegate& Delegate);
    void Remove(const FScriptDelegate& Delegate);
    void Remove(const UObject* InObject, FName InFunctionName);
    void RemoveAll(const void* InObject);
    void Clear();

    // Calls each binding whose object lives, in the order added, also when one of them changes the list; drops
    // the bindings whose objects are gone.
    void ProcessMulticastDelegate(void* const* Arguments) const;

private:
    mutable TArray<FScriptDelegate> InvocationList;
};

template <typename RetType, typename... ParamTypes>
class TBaseDynamicDelegate : public FScriptDelegate
{
public:
    template <typename UserClass>
    void __Internal_BindDynamic(UserClass* InUserObject, RetType (UserClass::*)(ParamTypes...), FName InFunctionName)
    {
        BindUFunction(InUserObject, InFunctionName);
    }

    void BindUFunction(UObject* InObject, const FName& InFunctionName)
    {
        if (UE::CoreUObject::Private::CheckDynamicBinding<RetType, ParamTypes...>(InObject, InFunctionName))
        {
            FScriptDelegate::BindUFunction(InObject, InFunctionName);
        }
    }

    // A check failure when not bound.
    RetType Execute(ParamTypes... Params) const
    {
        void* const Arguments[] = {UE::CoreUObject::Private::ArgumentAddress(Params)..., nullptr};
        if constexpr (std::is_void_v<RetType>)
        {
            checkf(ProcessDelegate(Arguments, nullptr), TEXT("Execute called on an unbound dynamic delegate"));
        }
        else
        {
            std::remove_cvref_t<RetType> Result{};
            checkf(ProcessDelegate(Arguments, &Result), TEXT("Execute called on an unbound dynamic delegate"));
            return Result;
        }
    }

    bool ExecuteIfBound(ParamTypes... Params) const
        requires std::is_void_v<RetType>
    {
        void* const Arguments[] = {UE::CoreUObject::Private::ArgumentAddress(Params)..., nullptr};
        return ProcessDelegate(Arguments, nullptr);
    }
};

template <typename... ParamTypes>
class TBaseDynamicMulticastDelegate : public FMulticastScriptDelegate
{
public:
    template <typename UserClass>
    void __Internal_AddDynamic(UserClass* InUserObject, void (UserClass::*)(ParamTypes...), FName InFunctionName)
    {
        if (UE::CoreUObject::Private::CheckDynamicBinding<void, ParamTypes...>(InUserObject, InFunctionName))
        {
            FMulticastScriptDelegate::Add(MakeBinding(InUserObject, InFunctionName));
        }
    }

    template <typename UserClass>
    void __Internal_AddUniqueDynamic(UserClass* InUserObject, void (UserClass::*)(ParamTypes...),
                                     FName InFunctionName)
    {
        if (UE::CoreUObject::Private::CheckDynamicBinding<void, ParamTypes...>(InUserObject, InFunctionName))
        {
            FMulticastScriptDelegate::AddUnique(MakeBinding(InUserObject, InFunctionName));
        }
    }

    template <typename UserClass>
    void __Internal_RemoveDynamic(UserClass* InUserObject, void (UserClass::*)(ParamTypes...), FName InFunctionName)
    {
        FMulticastScriptDelegate::Remove(InUserObject, InFunctionName);
    }

    template <typename UserClass>
    bool __Internal_IsAlreadyBound(UserClass* InUserObject, void (UserClass::*)(ParamTypes...),
                                   FName InFunctionName) const
    {
        return FMulticastScriptDelegate::Contains(InUserObject, InFunctionName);
    }

    void Add(const FScriptDelegate& Delegate)
    {
        if (UE::CoreUObject::Private::CheckDynamicBinding<void, ParamTypes...>(Delegate.GetUObject(),
                                                                               Delegate.GetFunctionName()))
        {
            FMulticastScriptDelegate::Add(Delegate);
        }
    }

    void AddUnique(const FScriptDelegate& Delegate)
    {
        if (UE::CoreUObject::Private::CheckDynamicBinding<void, ParamTypes...>(Delegate.GetUObject(),
                                                                               Delegate.GetFunctionName()))
        {
            FMulticastScriptDelegate::AddUnique(Delegate);
        }
    }

    void Broadcast(ParamTypes... Params) const
    {
        void* const Arguments[] = {UE::CoreUObject::Private::ArgumentAddress(Params)..., nullptr};
        ProcessMulticastDelegate(Arguments);
    }

private:
    static FScriptDelegate MakeBinding(UObject* InObject, FName InFunctionName)
    {
        FScriptDelegate Binding;
        Binding.BindUFunction(InObject, InFunctionName);
        return Binding;
    }
};

#include "UObject/ScriptDelegateMacros.h"
