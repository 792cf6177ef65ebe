/*
 * Looks up a property by name and checks that it fits before a caller reads or writes through it.
 * FindPropertyOfType compares the written C++ type, while FindPropertyForObject asks whether a
 * given object may be stored. Both start at FindNamed, which logs a name that is not found, and
 * return null when there is nothing the caller may use.
 */
#include "UObject/PropertyByName.h"

namespace UE::CoreUObject::Private
{
    namespace
    {
        // A null struct is handled like a missing property, so callers may pass one on unchecked.
        FProperty* FindNamed(const UStruct* Struct, FName PropertyName)
        {
            FProperty* Property = Struct != nullptr ? Struct->FindPropertyByName(PropertyName) : nullptr;
            if (Property == nullptr)
            {
                UE_LOG(LogScript, Error, TEXT("%s has no property %s"),
                       Struct != nullptr ? *Struct->GetName() : TEXT("A null struct"), *PropertyName.ToString());
            }
            return Property;
        }

        bool CanHold(const FObjectPropertyBase* Property, const UObject* Value)
        {
            if (Value == nullptr)
            {
                return true;
            }
            // Class properties must be handled before the general test at the end. Their
            // PropertyClass is UClass, so that test would accept every class, even one that does
            // not derive from MetaClass.
            if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
            {
                const UClass* Class = Cast<UClass>(Value);
                return Class != nullptr && Class->IsChildOf(ClassProperty->MetaClass);
            }
            if (const FSoftClassProperty* SoftClassProperty = CastField<FSoftClassProperty>(Property))
            {
                const UClass* Class = Cast<UClass>(Value);
                return Class != nullptr && Class->IsChildOf(SoftClassProperty->MetaClass);
            }
            return Value->IsA(Property->PropertyClass);
        }
    }

    FProperty* FindPropertyOfType(const UStruct* Struct, FName PropertyName, const FString& TypeName)
    {
        FProperty* Property = FindNamed(Struct, PropertyName);
        // The type text must match exactly, with no conversion: a property of type int32 is
        // refused when int64 is asked for. Case counts because it does in C++ type names.
        if (Property != nullptr && !Property->GetCPPType().Equals(TypeName, ESearchCase::CaseSensitive))
        {
            UE_LOG(LogScript, Error, TEXT("Property %s of %s is a %s, not a %s"), *PropertyName.ToString(),
                   *Struct->GetName(), *Property->GetCPPType(), *TypeName);
            return nullptr;
        }
        return Property;
    }

    FObjectPropertyBase* FindPropertyForObject(const UStruct* Struct, FName PropertyName, const UObject* Value)
    {
        FProperty* Property = FindNamed(Struct, PropertyName);
        if (Property == nullptr)
        {
            return nullptr;
        }
        // This accepts plain, class, weak and soft references alike. Interface properties have a
        // different base and are refused even if the object implements the interface.
        FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property);
        if (ObjectProperty == nullptr || !CanHold(ObjectProperty, Value))
        {
            UE_LOG(LogScript, Error, TEXT("Property %s of %s (a %s) cannot hold %s"), *PropertyName.ToString(),
                   *Struct->GetName(), *Property->GetCPPType(), *Value->GetFullName());
            return nullptr;
        }
        return ObjectProperty;
    }
}
