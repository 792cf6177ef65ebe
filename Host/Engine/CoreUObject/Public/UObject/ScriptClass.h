#pragma once

// Host API: what content does to classes. The game's content assets (visual scripts) are not part of the host,
// so tests and content stand-ins use these to make script classes, set their defaults and override events.
//
// A script class derives from a native class (or another script class). Its objects are built by the nearest
// native parent's constructor and then receive every reflected property of the script class's default object,
// so setting a value on that default object (SetPropertyValueByName) sets the default of every new object.

#include "UObject/Class.h"
#include "UObject/ReflectionBuilders.h"

// Null, with an error logged, when the parent is null or an interface, or the name is taken in the package.
COREUOBJECT_API UClass* CreateScriptClass(UClass* Parent, FName Name, UPackage* Package);

// Declares that objects of a script class implement the interface, with no native part: Execute_ calls then
// run the class's overrides, or answer the events' defaults.
COREUOBJECT_API bool AddScriptInterface(UClass* ScriptClass, UClass* InterfaceClass);

// Overrides the event (a BlueprintNativeEvent or BlueprintImplementableEvent of the class, its parents or their
// interfaces) for objects of the class and its children. False, with an error logged, when there is no such
// event.
COREUOBJECT_API bool RegisterScriptOverride(UClass* Class, FName EventName, FScriptEventOverride Override);

namespace UE::CoreUObject::Private
{
    COREUOBJECT_API bool RegisterTypedScriptOverride(UClass* Class, FName EventName, const FString& ReturnType,
                                                     const FString* const* ParamTypes, int32 NumParams,
                                                     FScriptEventOverride Override);

    template <typename FunctionType>
    struct TScriptOverride;

    template <typename RetType, typename... ParamTypes>
    struct TScriptOverride<RetType(ParamTypes...)>
    {
        template <typename FunctorType>
        static bool Register(UClass* Class, FName EventName, FunctorType&& Functor)
        {
            FScriptEventOverride Erased = [Functor = Forward<FunctorType>(Functor)](
                                              UObject* Self, void* const* Arguments, void* Result) mutable {
                TSignature<RetType, ParamTypes...>::Call(Arguments, Result, [&](auto&&... Values) -> decltype(auto) {
                    return Functor(Self, std::forward<decltype(Values)>(Values)...);
                });
            };
            const FString* Types[] = {&TypeNameOf<ParamTypes>()..., nullptr};
            return RegisterTypedScriptOverride(Class, EventName, TypeNameOf<RetType>(), Types, sizeof...(ParamTypes),
                                               MoveTemp(Erased));
        }
    };
}

// The same with the event's signature checked: RegisterScriptOverride<bool(float)>(Class, TEXT("OnTick"),
// [](UObject* Self, float DeltaTime) { ...; return true; }).
template <typename FunctionType, typename FunctorType>
bool RegisterScriptOverride(UClass* Class, FName EventName, FunctorType&& Functor)
{
    return UE::CoreUObject::Private::TScriptOverride<FunctionType>::Register(Class, EventName,
                                                                              Forward<FunctorType>(Functor));
}
