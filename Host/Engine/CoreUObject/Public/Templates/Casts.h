#pragma once

// Cast<To>(From): To when the object is one (a class or a native interface it implements), else null.

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "UObject/ObjectPtr.h"
#include "UObject/Object.h"

#include <type_traits>

class UClass;

namespace UE::CoreUObject::Private
{
    // An I-class; the classes that implement one inherit its UClassType too, but they are objects.
    template <typename T>
    concept CNativeInterface = requires { typename T::UClassType; } && !std::is_convertible_v<T*, const UObject*>;

    template <typename From, typename To>
    using TCopyConst = std::conditional_t<std::is_const_v<From>, const To, To>;

    COREUOBJECT_API bool IsA(const UObject* Object, const UClass* Class);
    COREUOBJECT_API void* InterfaceAddressOf(const UObject* Object, const UClass* InterfaceClass);
    COREUOBJECT_API UClass* ClassOf(const UObject* Object);
    [[noreturn]] COREUOBJECT_API void FailCastChecked(const UObject* Object, const UClass* Wanted);

    // The object behind a pointer to an object or to a native interface.
    template <typename From>
    const UObject* AsObject(From* Source)
    {
        if constexpr (CNativeInterface<std::remove_const_t<From>>)
        {
            return Source ? Source->_getUObject() : nullptr;
        }
        else
        {
            return Source;
        }
    }

    template <typename To>
    UClass* ClassToTest()
    {
        if constexpr (CNativeInterface<To>)
        {
            return To::UClassType::StaticClass();
        }
        else
        {
            return To::StaticClass();
        }
    }
}

template <typename To, typename From>
UE::CoreUObject::Private::TCopyConst<From, To>* Cast(From* Source)
{
    using namespace UE::CoreUObject::Private;
    using FResult = TCopyConst<From, To>;
    const UObject* Object = AsObject(Source);
    if (Object == nullptr)
    {
        return nullptr;
    }
    if constexpr (CNativeInterface<To>)
    {
        return static_cast<FResult*>(InterfaceAddressOf(Object, ClassToTest<To>()));
    }
    else
    {
        return IsA(Object, ClassToTest<To>()) ? static_cast<FResult*>(const_cast<UObject*>(Object)) : nullptr;
    }
}

template <typename To, typename From>
UE::CoreUObject::Private::TCopyConst<From, To>* Cast(const TObjectPtr<From>& Source)
{
    return Cast<To>(Source.Get());
}

// A check failure, naming both classes, when the object is not a To; null stays null.
template <typename To, typename From>
UE::CoreUObject::Private::TCopyConst<From, To>* CastChecked(From* Source)
{
    auto* Result = Cast<To>(Source);
    if (Source != nullptr && Result == nullptr)
    {
        UE::CoreUObject::Private::FailCastChecked(UE::CoreUObject::Private::AsObject(Source),
                                                  UE::CoreUObject::Private::ClassToTest<To>());
    }
    return Result;
}

template <typename To, typename From>
UE::CoreUObject::Private::TCopyConst<From, To>* CastChecked(const TObjectPtr<From>& Source)
{
    return CastChecked<To>(Source.Get());
}

// Only an object of exactly that class.
template <typename To, typename From>
UE::CoreUObject::Private::TCopyConst<From, To>* ExactCast(From* Source)
{
    using FResult = UE::CoreUObject::Private::TCopyConst<From, To>;
    const UObject* Object = UE::CoreUObject::Private::AsObject(Source);
    return Object != nullptr && UE::CoreUObject::Private::ClassOf(Object) == To::StaticClass()
               ? static_cast<FResult*>(const_cast<UObject*>(Object))
               : nullptr;
}
