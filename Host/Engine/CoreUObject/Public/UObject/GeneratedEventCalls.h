#pragma once

// The bodies of generated event thunks, Execute_ calls and net thunks: a script override of the object's class
// runs when there is one, the native implementation otherwise.

#include "UObject/Class.h"
#include "UObject/ReflectedTypeName.h"

#include <type_traits>

namespace UE::CoreUObject::Private
{
    COREUOBJECT_API const FScriptEventOverride* FindScriptOverride(const UObject* Object, FName EventName);
    // Check failures naming the call: a null object, or one whose class does not implement the interface.
    COREUOBJECT_API void CheckInterfaceCall(const UObject* Object, const UClass* InterfaceClass,
                                            const TCHAR* ExecuteName);
    [[noreturn]] COREUOBJECT_API void FailDirectInterfaceEventCall(const TCHAR* InterfaceName, const TCHAR* EventName);
    COREUOBJECT_API void CallNetFunctionByName(UObject* Object, FName FunctionName, void* const* Arguments,
                                               TFunctionRef<void()> RunLocally);

    // What an event without a native implementation answers when no script overrides it.
    template <typename RetType>
    RetType DefaultEventResult()
    {
        if constexpr (!std::is_void_v<RetType>)
        {
            return std::remove_cvref_t<RetType>{};
        }
    }

    template <typename RetType, typename... ArgTypes>
    RetType CallOverride(const FScriptEventOverride& Override, const UObject* Object, ArgTypes&... Args)
    {
        static_assert(!std::is_reference_v<RetType>, "events return values, not references");
        void* const Arguments[] = {ArgumentAddress(Args)..., nullptr};
        UObject* Self = const_cast<UObject*>(Object);
        if constexpr (std::is_void_v<RetType>)
        {
            Override(Self, Arguments, nullptr);
        }
        else
        {
            std::remove_cv_t<RetType> Result{};
            Override(Self, Arguments, &Result);
            return Result;
        }
    }

    template <typename RetType, typename NativeType, typename... ArgTypes>
    RetType CallEvent(const UObject* Object, FName EventName, const NativeType& Native, ArgTypes&... Args)
    {
        if (const FScriptEventOverride* Override = FindScriptOverride(Object, EventName))
        {
            return CallOverride<RetType>(*Override, Object, Args...);
        }
        return Native();
    }

    template <typename RetType, typename InterfaceType, typename NativeType, typename... ArgTypes>
    RetType ExecuteInterfaceEvent(const UObject* Object, FName EventName, const TCHAR* ExecuteName,
                                  const NativeType& Native, ArgTypes&... Args)
    {
        UClass* InterfaceClass = InterfaceType::UClassType::StaticClass();
        CheckInterfaceCall(Object, InterfaceClass, ExecuteName);
        if (const FScriptEventOverride* Override = FindScriptOverride(Object, EventName))
        {
            return CallOverride<RetType>(*Override, Object, Args...);
        }
        // A script class can implement the interface with no native part behind it.
        void* Address = const_cast<UObject*>(Object)->GetInterfaceAddress(InterfaceClass);
        if (Address == nullptr)
        {
            return DefaultEventResult<RetType>();
        }
        return Native(static_cast<InterfaceType*>(Address));
    }

    template <typename LocalType, typename... ArgTypes>
    void CallNetFunction(UObject* Object, FName FunctionName, const LocalType& RunLocally, ArgTypes&... Args)
    {
        void* const Arguments[] = {ArgumentAddress(Args)..., nullptr};
        CallNetFunctionByName(Object, FunctionName, Arguments, RunLocally);
    }
}
