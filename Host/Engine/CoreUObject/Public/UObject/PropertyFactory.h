/*
 * Turns a C++ member type into the FProperty object that describes it at run time.
 * CreateProperty<T> is the entry point: a compile-time chain of type tests picks one property
 * class, and containers and enumerations call it again for their parts. The traits above it
 * classify T, and the constant tables ValueOpsOf, ArrayOpsOf and HashedOpsOf give the property
 * type-erased functions to construct, copy, compare and walk values through void pointers. Classes
 * are looked up by name when CreateProperty runs, whereas structs and enumerations come from their
 * own static accessors.
 */
#pragma once

// Makes the property for a member of C++ type T: the compiler, not the header tool, decides what kind of
// property a member is. Every pointer to a class is an object reference, as UPROPERTY pointers always are, and
// its class is found by its C++ name, so a class that the header only declares works as well.

#include "Containers/EnumAsByte.h"
#include "UObject/CoreStructs.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/ScriptInterface.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/SubclassOf.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace UE::CoreUObject::Private
{
    // The class whose native name is this, registering it first if it is still queued; null when none is.
    COREUOBJECT_API UClass* FindClassByCppName(const FString& CppName);
    // The same, logging an error and answering UObject's class when the name is unknown.
    COREUOBJECT_API UClass* ResolvePropertyClass(const FString& CppName, FName PropertyName);

    // The fallback for a type that is no container. It has no FElement, FKey or FValue, so those
    // names may only be used inside a branch that has already tested the matching flag.
    template <typename T>
    struct TContainerTraits
    {
        static constexpr bool bIsArray = false;
        static constexpr bool bIsMap = false;
        static constexpr bool bIsSet = false;
    };

    // Matches TArray with whatever allocator it has, but not a class derived from TArray, which
    // falls back to the primary template.
    template <typename ElementType, typename AllocatorType>
    struct TContainerTraits<TArray<ElementType, AllocatorType>>
    {
        static constexpr bool bIsArray = true;
        static constexpr bool bIsMap = false;
        static constexpr bool bIsSet = false;
        using FElement = ElementType;
    };

    // The allocator comes before the key functions here, while the TSet specialization below takes
    // them in the opposite order. Both follow the parameter order of the container they match.
    template <typename KeyType, typename ValueType, typename SetAllocator, typename KeyFuncs>
    struct TContainerTraits<TMap<KeyType, ValueType, SetAllocator, KeyFuncs>>
    {
        static constexpr bool bIsArray = false;
        static constexpr bool bIsMap = true;
        static constexpr bool bIsSet = false;
        using FKey = KeyType;
        using FValue = ValueType;
    };

    template <typename ElementType, typename KeyFuncs, typename Allocator>
    struct TContainerTraits<TSet<ElementType, KeyFuncs, Allocator>>
    {
        static constexpr bool bIsArray = false;
        static constexpr bool bIsMap = false;
        static constexpr bool bIsSet = true;
        using FElement = ElementType;
    };

    // The class a reference type points at: T for T*, TObjectPtr<T>, TWeakObjectPtr<T>, TSoftObjectPtr<T>,
    // TSubclassOf<T>, TSoftClassPtr<T> and TScriptInterface<T>.
    template <typename T>
    struct TReferenceTraits
    {
        static constexpr bool bIsReference = false;
    };

    // The constraint keeps pointers such as int32* out, so they are not taken for object
    // references. A class that is only forward declared still passes, as std::is_class_v does not
    // need a complete type.
    template <typename T>
        requires std::is_class_v<T>
    struct TReferenceTraits<T*>
    {
        static constexpr bool bIsReference = true;
        using FTarget = T;
    };

// Stamps out the same specialization for each wrapper that takes a single type argument. A new
// wrapper listed here also needs its own test in CreateProperty, or it ends up in the plain
// FObjectProperty branch.
#define UE_REFERENCE_TRAITS(Template)                                                                        \
    template <typename T>                                                                                   \
    struct TReferenceTraits<Template<T>>                                                                    \
    {                                                                                                       \
        static constexpr bool bIsReference = true;                                                          \
        using FTarget = T;                                                                                  \
    };

    UE_REFERENCE_TRAITS(TObjectPtr)
    UE_REFERENCE_TRAITS(TWeakObjectPtr)
    UE_REFERENCE_TRAITS(TSoftObjectPtr)
    UE_REFERENCE_TRAITS(TSoftClassPtr)
    UE_REFERENCE_TRAITS(TSubclassOf)
    UE_REFERENCE_TRAITS(TScriptInterface)
#undef UE_REFERENCE_TRAITS

    template <typename T>
    struct TIsEnumAsByte : std::false_type
    {
    };

    // TEnumAsByte is a class, so std::is_enum_v is false for it. This trait recognizes it and
    // recovers the enumeration it wraps.
    template <typename EnumType>
    struct TIsEnumAsByte<TEnumAsByte<EnumType>> : std::true_type
    {
        using FEnum = EnumType;
    };

    template <typename T>
    struct TIsSubclassOf : std::false_type
    {
    };

    template <typename T>
    struct TIsSubclassOf<TSubclassOf<T>> : std::true_type
    {
    };

    // Holds when T::StaticStruct() is a valid call. Lookup also finds an inherited StaticStruct,
    // so a derived struct must have its own for StructOf to return its own type rather than its
    // base's.
    template <typename T>
    concept CReflectedStruct = requires { T::StaticStruct(); };

    template <typename T>
    concept CBaseStructure = requires { TBaseStructure<T>::Get(); };

    // The struct type of a USTRUCT or a core value type.
    template <typename T>
    UScriptStruct* StructOf()
    {
        if constexpr (CReflectedStruct<T>)
        {
            return T::StaticStruct();
        }
        else
        {
            // Depends on T, so it fires only when StructOf is instantiated for a type that
            // satisfies neither concept.
            static_assert(CBaseStructure<T>, "this struct is neither a USTRUCT nor a registered core struct");
            return TBaseStructure<T>::Get();
        }
    }

    // Compares two live values of type T behind untyped pointers. Both must really hold a T, as
    // nothing here can check it.
    template <typename T>
    bool IdenticalValues(const void* A, const void* B)
    {
        if constexpr (TIsSubclassOf<T>::value)
        {
            // The class pointers themselves: comparing through Get would need the target class complete.
            return std::memcmp(A, B, sizeof(T)) == 0;
        }
        else if constexpr (std::is_same_v<T, FString>)
        {
            // FString's own operator== ignores case, so "Door" and "door" would count as identical
            // and a change of case alone would go unnoticed.
            return static_cast<const T*>(A)->Equals(*static_cast<const T*>(B), ESearchCase::CaseSensitive);
        }
        else if constexpr (std::is_same_v<T, FText>)
        {
            return static_cast<const T*>(A)->EqualTo(*static_cast<const T*>(B));
        }
        else
        {
            // The type's own operator== decides, with its usual quirks: for a float, 0.0 equals
            // -0.0 and a NaN differs even from itself.
            return *static_cast<const T*>(A) == *static_cast<const T*>(B);
        }
    }

    // Containers and structs compare element by element, through their properties; delegates not at all.
    template <typename T>
    constexpr bool bComparesByProperties = TContainerTraits<T>::bIsArray || TContainerTraits<T>::bIsMap ||
                                           TContainerTraits<T>::bIsSet || CReflectedStruct<T> ||
                                           CBaseStructure<T> || std::is_base_of_v<FScriptDelegate, T> ||
                                           std::is_base_of_v<FMulticastScriptDelegate, T>;

    // Taking the address instantiates the comparison, so only types that compare by value get one.
    template <typename T>
    constexpr bool (*ValueComparison())(const void*, const void*)
    {
        if constexpr (bComparesByProperties<T>)
        {
            // A null entry means that T has no comparison by value, so code using the table must
            // test the pointer before calling it.
            return nullptr;
        }
        else
        {
            return &IdenticalValues<T>;
        }
    }

    // One constant table per type, filled by position, so the order must match the fields of
    // FPropertyValueOps. The construct entry needs raw memory of the given size and alignment and
    // value-initializes it, so an int32 starts at 0 and a pointer at null. The copy entry uses
    // assignment, so its destination must already hold a constructed T; calling it on raw memory
    // would be undefined behaviour.
    template <typename T>
    inline constexpr FPropertyValueOps ValueOpsOf = {
        &TypeNameOf<T>,
        int32(sizeof(T)),
        int32(alignof(T)),
        [](void* Dest) { new (Dest) T(); },
        [](void* Dest) { static_cast<T*>(Dest)->~T(); },
        [](void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); },
        ValueComparison<T>(),
    };

    // T is the whole array type here, not its element. A data pointer obtained from the second
    // entry must be fetched again after a resize or removal, since the storage may move.
    template <typename T>
    inline constexpr FArrayValueOps ArrayOpsOf = {
        [](const void* Array) { return static_cast<const T*>(Array)->Num(); },
        [](void* Array) -> void* { return static_cast<T*>(Array)->GetData(); },
        [](void* Array, int32 NewNum) { static_cast<T*>(Array)->SetNum(NewNum); },
        [](void* Array, int32 Index, int32 Count) { static_cast<T*>(Array)->RemoveAt(Index, Count); },
    };

    // Walks a map or set and hands Visit the address of each entry. Returning true from Visit
    // removes that entry; it does not end the walk. For a set holding 1, 2 and 3, a Visit that
    // returns true only for 2 still sees all three and leaves 1 and 3. Visit must not add entries
    // to the container while the walk is running.
    template <typename T>
    void ForEachHashedEntry(void* Container, TFunctionRef<bool(void* Key, void* Value)> Visit)
    {
        for (auto It = static_cast<T*>(Container)->CreateIterator(); It; ++It)
        {
            bool bRemove;
            if constexpr (TContainerTraits<T>::bIsMap)
            {
                // The const is cast away only to fit the untyped signature. Changing a key so that
                // its hash or equality differs would leave the entry filed under its old hash,
                // where lookups miss it.
                bRemove = Visit(const_cast<void*>(static_cast<const void*>(&It.Key())), &It.Value());
            }
            else
            {
                // A set entry is its own key, so the value pointer is null and Visit must not
                // dereference it.
                bRemove = Visit(const_cast<void*>(static_cast<const void*>(&*It)), nullptr);
            }
            if (bRemove)
            {
                // Removal goes through the iterator, which stays usable, so the loop's increment
                // then moves on to the next entry.
                It.RemoveCurrent();
            }
        }
    }

    template <typename T>
    inline constexpr FHashedValueOps HashedOpsOf = {
        [](const void* Container) { return static_cast<const T*>(Container)->Num(); },
        &ForEachHashedEntry<T>,
    };

    // A false value that depends on T. It lets the static_assert at the end of CreateProperty wait
    // until that branch is really instantiated, instead of failing for every type.
    template <typename T>
    struct TDependentFalse : std::false_type
    {
    };

    // Allocates the property for a member at byte Offset in its container. The first matching
    // branch wins, so exact types must stay ahead of broader tests. Nested properties get offset 0
    // and no flags, because they describe a value at its own address; only the outer one carries
    // the member's Offset and Flags. For TMap<FName, TArray<int32>> at offset 16, the key is an
    // FNameProperty at 0, the value an FArrayProperty at 0 with an FIntProperty inside, and the
    // FMapProperty itself sits at 16.
    template <typename T>
    FProperty* CreateProperty(UStruct* Owner, FName Name, int32 Offset, EPropertyFlags Flags)
    {
        // Instantiates the table before any branch is chosen, so every T must be complete, default
        // constructible, destructible and assignable, and comparable with == unless it compares by
        // properties or has its own case in IdenticalValues.
        const FPropertyValueOps& Ops = ValueOpsOf<T>;
        using FContainer = TContainerTraits<T>;
        using FReference = TReferenceTraits<T>;

        if constexpr (std::is_same_v<T, bool>)
        {
            return new FBoolProperty(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, uint8>)
        {
            // The null enumeration marks a plain number; the TEnumAsByte branch below makes the
            // same property class with an enumeration attached.
            return new FByteProperty(Owner, Name, Offset, Flags, Ops, nullptr);
        }
        else if constexpr (std::is_same_v<T, int8>)
        {
            return new FInt8Property(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, int16>)
        {
            return new FInt16Property(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, int32>)
        {
            return new FIntProperty(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, int64>)
        {
            return new FInt64Property(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, uint16>)
        {
            return new FUInt16Property(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, uint32>)
        {
            return new FUInt32Property(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, uint64>)
        {
            return new FUInt64Property(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, float>)
        {
            return new FFloatProperty(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, double>)
        {
            return new FDoubleProperty(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_enum_v<T>)
        {
            // The underlying property reads the same bytes as the enumeration, hence offset 0. An
            // enum class based on uint8 gets an FByteProperty here. The cast below is unchecked
            // and relies on the underlying type's branch making a numeric property.
            FProperty* Underlying = CreateProperty<std::underlying_type_t<T>>(Owner, Name, 0, CPF_None);
            return new FEnumProperty(Owner, Name, Offset, Flags, Ops, static_cast<FNumericProperty*>(Underlying),
                                     StaticEnum<T>());
        }
        else if constexpr (TIsEnumAsByte<T>::value)
        {
            return new FByteProperty(Owner, Name, Offset, Flags, Ops, StaticEnum<typename TIsEnumAsByte<T>::FEnum>());
        }
        else if constexpr (std::is_same_v<T, FString>)
        {
            return new FStrProperty(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, FName>)
        {
            return new FNameProperty(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, FText>)
        {
            return new FTextProperty(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_same_v<T, UClass*> || std::is_same_v<T, TObjectPtr<UClass>>)
        {
            // Must come before the reference branch, which would also match a pointer to UClass
            // and make a plain object property of it. UObject as the meta class admits any class.
            return new FClassProperty(Owner, Name, Offset, Flags, Ops, UObject::StaticClass());
        }
        else if constexpr (FReference::bIsReference)
        {
            using FTarget = typename FReference::FTarget;
            if constexpr (std::is_same_v<T, TScriptInterface<FTarget>>)
            {
                // The reflected class is found through the interface's UClassType, so unlike the
                // other references this one needs FTarget to be complete.
                UClass* InterfaceClass = ResolvePropertyClass(TypeNameOf<typename FTarget::UClassType>(), Name);
                return new FInterfaceProperty(Owner, Name, Offset, Flags, Ops, InterfaceClass);
            }
            else
            {
                // Only the name of FTarget is used, so a forward declaration is enough. The lookup
                // may register a class that is still queued, so making one property can set off
                // the registration of another class.
                UClass* Target = ResolvePropertyClass(TypeNameOf<FTarget>(), Name);
                if constexpr (std::is_same_v<T, TSubclassOf<FTarget>>)
                {
                    return new FClassProperty(Owner, Name, Offset, Flags, Ops, Target);
                }
                else if constexpr (std::is_same_v<T, TWeakObjectPtr<FTarget>>)
                {
                    return new FWeakObjectProperty(Owner, Name, Offset, Flags, Ops, Target);
                }
                else if constexpr (std::is_same_v<T, TSoftObjectPtr<FTarget>>)
                {
                    return new FSoftObjectProperty(Owner, Name, Offset, Flags, Ops, Target);
                }
                else if constexpr (std::is_same_v<T, TSoftClassPtr<FTarget>>)
                {
                    return new FSoftClassProperty(Owner, Name, Offset, Flags, Ops, Target);
                }
                else
                {
                    // What remains is T* and TObjectPtr<T>, which share one property class because
                    // their layout is the same.
                    return new FObjectProperty(Owner, Name, Offset, Flags, Ops, Target);
                }
            }
        }
        else if constexpr (FContainer::bIsArray)
        {
            FProperty* Inner = CreateProperty<typename FContainer::FElement>(Owner, Name, 0, CPF_None);
            return new FArrayProperty(Owner, Name, Offset, Flags, Ops, Inner, ArrayOpsOf<T>);
        }
        else if constexpr (FContainer::bIsMap)
        {
            FProperty* Key = CreateProperty<typename FContainer::FKey>(Owner, Name, 0, CPF_None);
            FProperty* Value = CreateProperty<typename FContainer::FValue>(Owner, Name, 0, CPF_None);
            return new FMapProperty(Owner, Name, Offset, Flags, Ops, Key, Value, HashedOpsOf<T>);
        }
        else if constexpr (FContainer::bIsSet)
        {
            FProperty* Element = CreateProperty<typename FContainer::FElement>(Owner, Name, 0, CPF_None);
            return new FSetProperty(Owner, Name, Offset, Flags, Ops, Element, HashedOpsOf<T>);
        }
        else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, T>)
        {
            // Tests for a base class rather than an exact type, so that each delegate type derived
            // from FMulticastScriptDelegate is matched.
            return new FMulticastDelegateProperty(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (std::is_base_of_v<FScriptDelegate, T>)
        {
            return new FDelegateProperty(Owner, Name, Offset, Flags, Ops);
        }
        else if constexpr (CReflectedStruct<T> || CBaseStructure<T>)
        {
            return new FStructProperty(Owner, Name, Offset, Flags, Ops, StructOf<T>());
        }
        else
        {
            static_assert(TDependentFalse<T>::value, "this member type cannot be a reflected property");
            return nullptr;
        }
    }
}
