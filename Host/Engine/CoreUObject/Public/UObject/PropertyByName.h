#pragma once

// Host API: reads and writes a reflected property by name, checking its type, as content sets defaults and a
// test inspects values. A value matches a property of exactly its C++ type; an object pointer also matches any
// object property whose class it is (or, for class properties, whose meta class it derives from).

#include "UObject/UnrealType.h"
#include "UObject/Script.h"

#include <type_traits>

namespace UE::CoreUObject::Private
{
    // The property of that name and type in the struct, or null with an error logged.
    COREUOBJECT_API FProperty* FindPropertyOfType(const UStruct* Struct, FName PropertyName, const FString& TypeName);
    // The object property of that name that may hold the object, or null with an error logged.
    COREUOBJECT_API FObjectPropertyBase* FindPropertyForObject(const UStruct* Struct, FName PropertyName,
                                                               const UObject* Value);

    template <typename T>
    concept CObjectPointer = std::is_pointer_v<T> && std::is_convertible_v<T, const UObject*>;

    template <typename T>
    bool SetInContainer(const UStruct* Struct, void* Container, FName PropertyName, const T& Value)
    {
        if constexpr (CObjectPointer<T>)
        {
            FObjectPropertyBase* Property = FindPropertyForObject(Struct, PropertyName, Value);
            if (Property == nullptr)
            {
                return false;
            }
            UObject* Object = const_cast<UObject*>(static_cast<const UObject*>(Value));
            Property->SetObjectPropertyValue_InContainer(Container, Object);
            return true;
        }
        else
        {
            FProperty* Property = FindPropertyOfType(Struct, PropertyName, TypeNameOf<T>());
            if (Property == nullptr)
            {
                return false;
            }
            *Property->ContainerPtrToValuePtr<T>(Container) = Value;
            return true;
        }
    }

    template <typename T>
    bool GetFromContainer(const UStruct* Struct, const void* Container, FName PropertyName, T& OutValue)
    {
        FProperty* Property = FindPropertyOfType(Struct, PropertyName, TypeNameOf<T>());
        if (Property == nullptr)
        {
            return false;
        }
        OutValue = *Property->ContainerPtrToValuePtr<T>(Container);
        return true;
    }
}

template <typename T>
bool SetPropertyValueByName(UObject* Object, FName PropertyName, const T& Value)
{
    return Object != nullptr &&
           UE::CoreUObject::Private::SetInContainer(Object->GetClass(), Object, PropertyName, Value);
}

template <typename T>
bool SetPropertyValueByName(const UScriptStruct* Struct, void* StructValue, FName PropertyName, const T& Value)
{
    return UE::CoreUObject::Private::SetInContainer(Struct, StructValue, PropertyName, Value);
}

template <typename T>
bool GetPropertyValueByName(const UObject* Object, FName PropertyName, T& OutValue)
{
    return Object != nullptr &&
           UE::CoreUObject::Private::GetFromContainer(Object->GetClass(), Object, PropertyName, OutValue);
}

template <typename T>
bool GetPropertyValueByName(const UScriptStruct* Struct, const void* StructValue, FName PropertyName, T& OutValue)
{
    return UE::CoreUObject::Private::GetFromContainer(Struct, StructValue, PropertyName, OutValue);
}
