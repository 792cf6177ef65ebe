#pragma once

// The C++ spelling of a type, as the compiler writes it, for comparing the types of reflected functions and
// properties with those of a typed call. References and const are set aside: an argument matches a parameter of
// its type whether that takes it by value or by reference.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <memory>
#include <type_traits>

namespace UE::CoreUObject::Private
{
    // Reads the type out of a function signature that names it as "T = <type>".
    COREUOBJECT_API FString TypeNameFromSignature(const ANSICHAR* Signature);

    template <typename T>
    const ANSICHAR* TypeSignature()
    {
        return __PRETTY_FUNCTION__;
    }

    template <typename T>
    const FString& TypeNameOf()
    {
        using FBareType = std::remove_cvref_t<T>;
        if constexpr (!std::is_same_v<FBareType, T>)
        {
            return TypeNameOf<FBareType>();
        }
        else
        {
            static const FString Name = TypeNameFromSignature(TypeSignature<T>());
            return Name;
        }
    }

    template <typename T>
    void* ArgumentAddress(T& Argument)
    {
        return const_cast<void*>(static_cast<const void*>(std::addressof(Argument)));
    }
}
