#pragma once

// Properties: the reflected members of structs and classes, one FProperty subclass per kind of value. A property
// knows where its value sits in a container (an object or a struct value) and how to make, copy, compare and
// destroy it; templates made it from the member's C++ type (UObject/PropertyFactory.h).

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Field.h"
#include "UObject/GarbageCollection.h"
#include "Templates/Function.h"

#include <type_traits>

// How to handle values of one C++ type without knowing it.
struct FPropertyValueOps
{
    const FString& (*TypeName)() = nullptr;
    int32 Size = 0;
    int32 Alignment = 1;
    void (*Construct)(void* Dest) = nullptr;
    void (*Destruct)(void* Dest) = nullptr;
    void (*Copy)(void* Dest, const void* Src) = nullptr;
    // Null when the property compares values its own way.
    bool (*Identical)(const void* A, const void* B) = nullptr;
};

class COREUOBJECT_API FProperty : public FField
{
public:
    DECLARE_FIELD_CAST(FProperty, FField, 1)
    FProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps);
    ~FProperty() override;

    // Always 1: fixed-size arrays are not reflected.
    int32 ArrayDim = 1;
    int32 ElementSize;
    EPropertyFlags PropertyFlags;

    int32 GetOffset_ForInternal() const { return Offset; }
    int32 GetSize() const { return ElementSize * ArrayDim; }
    int32 GetElementSize() const { return ElementSize; }
    int32 GetMinAlignment() const { return Ops->Alignment; }
    EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
    bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != CPF_None; }
    bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }

    // The C++ type as the compiler spells it.
    const FString& GetCPPType() const { return Ops->TypeName(); }

    template <typename T>
    bool IsCppType() const
    {
        return Ops->TypeName().Equals(UE::CoreUObject::Private::TypeNameOf<T>(), ESearchCase::CaseSensitive);
    }

    template <typename ValueType = void>
    ValueType* ContainerPtrToValuePtr(void* ContainerPtr, int32 ArrayIndex = 0) const
    {
        return static_cast<ValueType*>(
            static_cast<void*>(static_cast<uint8*>(ContainerPtr) + Offset + ElementSize * ArrayIndex));
    }

    template <typename ValueType = void>
    const ValueType* ContainerPtrToValuePtr(const void* ContainerPtr, int32 ArrayIndex = 0) const
    {
        return static_cast<const ValueType*>(
            static_cast<const void*>(static_cast<const uint8*>(ContainerPtr) + Offset + ElementSize * ArrayIndex));
    }

    // Values at addresses (of raw memory for InitializeValue, of living values otherwise).
    void InitializeValue(void* Dest) const;
    void DestroyValue(void* Dest) const;
    void CopySingleValue(void* Dest, const void* Src) const;
    void CopyCompleteValue(void* Dest, const void* Src) const { CopySingleValue(Dest, Src); }
    void CopyCompleteValue_InContainer(void* Dest, const void* Src) const;
    virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const;
    bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0, uint32 PortFlags = 0) const;

    // For the garbage collector: the objects that the value at this address refers to. The collector may clear
    // a reference, and the property writes that back.
    virtual void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const;

private:
    const FPropertyValueOps* Ops;
    int32 Offset;
};

// Typed access to a property whose values are of C++ type T.
template <typename T, typename BaseType = FProperty>
class TProperty : public BaseType
{
public:
    using TCppType = T;
    using BaseType::BaseType;

    static const T& GetPropertyValue(const void* Address) { return *static_cast<const T*>(Address); }
    static void SetPropertyValue(void* Address, const T& Value) { *static_cast<T*>(Address) = Value; }
    static T* GetPropertyValuePtr(void* Address) { return static_cast<T*>(Address); }

    const T& GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const
    {
        return *this->template ContainerPtrToValuePtr<T>(Container, ArrayIndex);
    }

    void SetPropertyValue_InContainer(void* Container, const T& Value, int32 ArrayIndex = 0) const
    {
        *this->template ContainerPtrToValuePtr<T>(Container, ArrayIndex) = Value;
    }
};

// Any integer or floating-point property, set and read through 64-bit values (a loader filling a record by
// field names does not need to know which width a field has).
class COREUOBJECT_API FNumericProperty : public FProperty
{
public:
    DECLARE_FIELD_CAST(FNumericProperty, FProperty, 2)
    using FProperty::FProperty;
    ~FNumericProperty() override;

    virtual bool IsFloatingPoint() const = 0;
    bool IsInteger() const { return !IsFloatingPoint(); }
    // The enumeration a byte property stands for, if any.
    virtual UEnum* GetIntPropertyEnum() const { return nullptr; }

    // Converted as a C++ static_cast would.
    virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
    virtual void SetIntPropertyValue(void* Data, uint64 Value) const = 0;
    virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
    virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
    virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const = 0;
    virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
};

template <typename T>
class TProperty_Numeric : public TProperty<T, FNumericProperty>
{
public:
    using TProperty<T, FNumericProperty>::TProperty;

    bool IsFloatingPoint() const override { return std::is_floating_point_v<T>; }
    void SetIntPropertyValue(void* Data, int64 Value) const override
    {
        *static_cast<T*>(Data) = static_cast<T>(Value);
    }
    void SetIntPropertyValue(void* Data, uint64 Value) const override
    {
        *static_cast<T*>(Data) = static_cast<T>(Value);
    }
    void SetFloatingPointPropertyValue(void* Data, double Value) const override
    {
        *static_cast<T*>(Data) = static_cast<T>(Value);
    }
    int64 GetSignedIntPropertyValue(const void* Data) const override
    {
        return static_cast<int64>(*static_cast<const T*>(Data));
    }
    uint64 GetUnsignedIntPropertyValue(const void* Data) const override
    {
        return static_cast<uint64>(*static_cast<const T*>(Data));
    }
    double GetFloatingPointPropertyValue(const void* Data) const override
    {
        return static_cast<double>(*static_cast<const T*>(Data));
    }
};

#define UE_DECLARE_NUMERIC_PROPERTY(PropertyName, CppType, CastBit)                                          \
    class COREUOBJECT_API PropertyName : public TProperty_Numeric<CppType>                                \
    {                                                                                                     \
        DECLARE_FIELD_CAST(PropertyName, FNumericProperty, CastBit)                                       \
                                                                                                          \
        using TProperty_Numeric<CppType>::TProperty_Numeric;                                              \
        ~PropertyName() override;                                                                         \
    };

UE_DECLARE_NUMERIC_PROPERTY(FInt8Property, int8, 22)
UE_DECLARE_NUMERIC_PROPERTY(FInt16Property, int16, 23)
UE_DECLARE_NUMERIC_PROPERTY(FIntProperty, int32, 24)
UE_DECLARE_NUMERIC_PROPERTY(FInt64Property, int64, 25)
UE_DECLARE_NUMERIC_PROPERTY(FUInt16Property, uint16, 26)
UE_DECLARE_NUMERIC_PROPERTY(FUInt32Property, uint32, 27)
UE_DECLARE_NUMERIC_PROPERTY(FUInt64Property, uint64, 28)
UE_DECLARE_NUMERIC_PROPERTY(FFloatProperty, float, 29)
UE_DECLARE_NUMERIC_PROPERTY(FDoubleProperty, double, 30)

#undef UE_DECLARE_NUMERIC_PROPERTY

// uint8, or TEnumAsByte<E> with the enumeration E.
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
public:
    DECLARE_FIELD_CAST(FByteProperty, FNumericProperty, 3)
    FByteProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                  const FPropertyValueOps& InOps, UEnum* InEnum);
    ~FByteProperty() override;

    UEnum* GetIntPropertyEnum() const override { return Enum; }

    UEnum* Enum;
};

class COREUOBJECT_API FBoolProperty : public TProperty<bool>
{
public:
    DECLARE_FIELD_CAST(FBoolProperty, FProperty, 4)
    using TProperty<bool>::TProperty;
    ~FBoolProperty() override;
};

class COREUOBJECT_API FStrProperty : public TProperty<FString>
{
public:
    DECLARE_FIELD_CAST(FStrProperty, FProperty, 5)
    using TProperty<FString>::TProperty;
    ~FStrProperty() override;
};

class COREUOBJECT_API FNameProperty : public TProperty<FName>
{
public:
    DECLARE_FIELD_CAST(FNameProperty, FProperty, 6)
    using TProperty<FName>::TProperty;
    ~FNameProperty() override;
};

class COREUOBJECT_API FTextProperty : public TProperty<FText>
{
public:
    DECLARE_FIELD_CAST(FTextProperty, FProperty, 7)
    using TProperty<FText>::TProperty;
    ~FTextProperty() override;
};

// An enum class value; its underlying integer is reached through the underlying property (offset 0 within the
// value).
class COREUOBJECT_API FEnumProperty : public FProperty
{
public:
    DECLARE_FIELD_CAST(FEnumProperty, FProperty, 8)
    FEnumProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                  const FPropertyValueOps& InOps, FNumericProperty* InUnderlyingProp, UEnum* InEnum);
    ~FEnumProperty() override;

    FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }
    UEnum* GetEnum() const { return Enum; }

private:
    FNumericProperty* UnderlyingProp;
    UEnum* Enum;
};

class COREUOBJECT_API FStructProperty : public FProperty
{
public:
    DECLARE_FIELD_CAST(FStructProperty, FProperty, 9)
    FStructProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                    const FPropertyValueOps& InOps, UScriptStruct* InStruct);
    ~FStructProperty() override;

    bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
    void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;

    UScriptStruct* Struct;
};

// A property holding one object reference, however it is stored.
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
public:
    DECLARE_FIELD_CAST(FObjectPropertyBase, FProperty, 10)
    FObjectPropertyBase(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                        const FPropertyValueOps& InOps, UClass* InPropertyClass);
    ~FObjectPropertyBase() override;

    virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const = 0;
    // Stores the object as it is; the caller makes sure it is a PropertyClass (the typed host setters do).
    virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const = 0;

    UObject* GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex = 0) const;
    void SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value, int32 ArrayIndex = 0) const;

    UClass* PropertyClass;
};

// A strong reference: T* or TObjectPtr<T>.
class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
public:
    DECLARE_FIELD_CAST(FObjectProperty, FObjectPropertyBase, 11)
    using FObjectPropertyBase::FObjectPropertyBase;
    ~FObjectProperty() override;

    UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override;
    void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override;
    void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;
};

// UClass* or TSubclassOf<T>, whose classes are MetaClass or its children.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
public:
    DECLARE_FIELD_CAST(FClassProperty, FObjectProperty, 12)
    FClassProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                   const FPropertyValueOps& InOps, UClass* InMetaClass);
    ~FClassProperty() override;

    UClass* MetaClass;
};

class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
public:
    DECLARE_FIELD_CAST(FWeakObjectProperty, FObjectPropertyBase, 13)
    using FObjectPropertyBase::FObjectPropertyBase;
    ~FWeakObjectProperty() override;

    UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override;
    void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override;
};

class COREUOBJECT_API FSoftObjectProperty : public FObjectPropertyBase
{
public:
    DECLARE_FIELD_CAST(FSoftObjectProperty, FObjectPropertyBase, 14)
    using FObjectPropertyBase::FObjectPropertyBase;
    ~FSoftObjectProperty() override;

    UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override;
    void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override;
};

class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
public:
    DECLARE_FIELD_CAST(FSoftClassProperty, FSoftObjectProperty, 15)
    FSoftClassProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                       const FPropertyValueOps& InOps, UClass* InMetaClass);
    ~FSoftClassProperty() override;

    UClass* MetaClass;
};

// TScriptInterface<I>: a strong reference to the object, with its interface part.
class COREUOBJECT_API FInterfaceProperty : public FProperty
{
public:
    DECLARE_FIELD_CAST(FInterfaceProperty, FProperty, 16)
    FInterfaceProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                       const FPropertyValueOps& InOps, UClass* InInterfaceClass);
    ~FInterfaceProperty() override;

    void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;

    UClass* InterfaceClass;
};

// What a TArray<T> can do for reflection.
struct FArrayValueOps
{
    int32 (*Num)(const void* Array) = nullptr;
    void* (*GetData)(void* Array) = nullptr;
    // New elements are default-constructed.
    void (*SetNum)(void* Array, int32 NewNum) = nullptr;
    void (*RemoveAt)(void* Array, int32 Index, int32 Count) = nullptr;
};

class COREUOBJECT_API FArrayProperty : public FProperty
{
public:
    DECLARE_FIELD_CAST(FArrayProperty, FProperty, 17)
    FArrayProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                   const FPropertyValueOps& InOps, FProperty* InInner, const FArrayValueOps& InArrayOps);
    ~FArrayProperty() override;

    bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
    void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;

    // The elements' property, at offset 0 of each element.
    FProperty* Inner;
    const FArrayValueOps& ArrayOps;
};

// Reaches and resizes the elements of an array value through its property.
class COREUOBJECT_API FScriptArrayHelper
{
public:
    FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray);

    int32 Num() const;
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
    uint8* GetRawPtr(int32 Index = 0);
    void Resize(int32 NewNum);
    // Appends default values; returns the index of the first.
    int32 AddValues(int32 Count);
    int32 AddValue() { return AddValues(1); }
    void RemoveValues(int32 Index, int32 Count = 1);
    void EmptyValues() { Resize(0); }

private:
    const FArrayProperty* Property;
    void* Array;
};

// What a TMap or TSet can do for reflection: walk the entries, dropping those the visitor asks to drop.
struct FHashedValueOps
{
    int32 (*Num)(const void* Container) = nullptr;
    // Visit(key or element, value or null) returns true to remove the entry.
    void (*ForEach)(void* Container, TFunctionRef<bool(void* Key, void* Value)> Visit) = nullptr;
};

class COREUOBJECT_API FMapProperty : public FProperty
{
public:
    DECLARE_FIELD_CAST(FMapProperty, FProperty, 18)
    FMapProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                 const FPropertyValueOps& InOps, FProperty* InKeyProp, FProperty* InValueProp,
                 const FHashedValueOps& InMapOps);
    ~FMapProperty() override;

    // A pair whose key refers to a destroyed object is removed, as a changed key would break the map.
    void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;

    FProperty* KeyProp;
    FProperty* ValueProp;
    const FHashedValueOps& MapOps;
};

class COREUOBJECT_API FSetProperty : public FProperty
{
public:
    DECLARE_FIELD_CAST(FSetProperty, FProperty, 19)
    FSetProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                 const FPropertyValueOps& InOps, FProperty* InElementProp, const FHashedValueOps& InSetOps);
    ~FSetProperty() override;

    // An element that refers to a destroyed object is removed.
    void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;

    FProperty* ElementProp;
    const FHashedValueOps& SetOps;
};

// Dynamic delegates hold their objects weakly, so these keep nothing alive.
class COREUOBJECT_API FDelegateProperty : public FProperty
{
public:
    DECLARE_FIELD_CAST(FDelegateProperty, FProperty, 20)
    using FProperty::FProperty;
    ~FDelegateProperty() override;
};

class COREUOBJECT_API FMulticastDelegateProperty : public FProperty
{
public:
    DECLARE_FIELD_CAST(FMulticastDelegateProperty, FProperty, 21)
    using FProperty::FProperty;
    ~FMulticastDelegateProperty() override;
};

namespace EFieldIteratorFlags
{
    enum SuperClassFlags
    {
        ExcludeSuper,
        IncludeSuper,
    };
}

// The struct's own properties in declaration order, then (with IncludeSuper) its parents', of kind T.
template <typename T>
class TFieldIterator
{
public:
    explicit TFieldIterator(const UStruct* InStruct,
                            EFieldIteratorFlags::SuperClassFlags SuperClassFlags = EFieldIteratorFlags::IncludeSuper)
        : Struct(InStruct), Field(InStruct ? InStruct->ChildProperties : nullptr),
          bIncludeSuper(SuperClassFlags == EFieldIteratorFlags::IncludeSuper)
    {
        SkipToMatch();
    }

    explicit operator bool() const { return Field != nullptr; }
    T* operator*() const { return static_cast<T*>(Field); }
    T* operator->() const { return static_cast<T*>(Field); }

    TFieldIterator& operator++()
    {
        Field = Field->Next;
        SkipToMatch();
        return *this;
    }

private:
    void SkipToMatch()
    {
        while (true)
        {
            while (Field != nullptr && CastField<T>(Field) == nullptr)
            {
                Field = Field->Next;
            }
            if (Field != nullptr || !bIncludeSuper || Struct == nullptr || Struct->GetSuperStruct() == nullptr)
            {
                return;
            }
            Struct = Struct->GetSuperStruct();
            Field = Struct->ChildProperties;
        }
    }

    const UStruct* Struct;
    FField* Field;
    bool bIncludeSuper;
};

// The property of that name, own or inherited, if it is a T.
template <typename T = FProperty>
T* FindFProperty(const UStruct* Owner, FName FieldName)
{
    for (TFieldIterator<FProperty> It(Owner); It; ++It)
    {
        if (It->GetFName() == FieldName)
        {
            return CastField<T>(*It);
        }
    }
    return nullptr;
}
