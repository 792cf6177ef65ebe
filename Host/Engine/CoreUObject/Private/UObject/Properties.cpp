/*
 * Works on reflected values through raw addresses: constructing, copying, comparing and showing
 * their object references to the garbage collector. Simple operations go to the function table
 * each property gets at construction, while arrays, maps and sets use further tables to reach
 * their elements and pass each one to an inner property. VisitReferences follows the same nesting
 * through structs and containers until it reaches an object or interface property, which offers
 * its pointer to the collector and clears the stored value if the collector nulls it.
 */
#include "UObject/UnrealType.h"

#include "UObject/ScriptInterface.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <cstring>
#include <new>

namespace
{
    // A hashed container's key must not change in place, so the collector sees a copy: when the copy comes back
    // changed, the entry referred to a destroyed object and is dropped.
    bool VisitCopyAndCheckCleared(const FProperty* Property, void* Value, FReferenceCollector& Collector,
                                  const UObject* ReferencingObject)
    {
        // Ordinary operator new does not promise more than the default alignment, so the type's
        // own is passed. The matching delete must get the same one.
        const std::align_val_t Alignment{size_t(Property->GetMinAlignment())};
        void* Copy = ::operator new(size_t(Property->GetSize()), Alignment);
        // The memory is raw at this point, and copying expects a living value as its target, so
        // the copy is constructed first and destroyed before the memory is released.
        Property->InitializeValue(Copy);
        Property->CopySingleValue(Copy, Value);
        Property->VisitReferences(Copy, Collector, ReferencingObject);
        // The container's own value was not touched, so any difference comes from the collector.
        // If the key points to an object that is going away, the copy is now null, the two differ
        // and the result is true.
        const bool bCleared = !Property->Identical(Copy, Value);
        Property->DestroyValue(Copy);
        ::operator delete(Copy, Alignment);
        return bCleared;
    }
}

FField::FField(UStruct* InOwner, FName InName) : Owner(InOwner), NamePrivate(InName)
{
}

FField::~FField() = default;

// Only the address of InOps is kept, so the table must outlive the property. The element size
// comes from the table as well.
FProperty::FProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                     const FPropertyValueOps& InOps)
    : FField(InOwner, InName), ElementSize(InOps.Size), PropertyFlags(InFlags), Ops(&InOps), Offset(InOffset)
{
}

FProperty::~FProperty() = default;

// Dest must be raw memory of the right size and alignment. Each value made here needs a
// DestroyValue before its memory is released or reused.
void FProperty::InitializeValue(void* Dest) const
{
    Ops->Construct(Dest);
}

void FProperty::DestroyValue(void* Dest) const
{
    Ops->Destruct(Dest);
}

void FProperty::CopySingleValue(void* Dest, const void* Src) const
{
    // Copying a value onto itself is skipped, so the type's copy function need not cope with it.
    if (Dest != Src)
    {
        Ops->Copy(Dest, Src);
    }
}

// Takes the addresses of the objects or structs that contain the property, not of the values, and
// Dest must already hold a constructed value.
void FProperty::CopyCompleteValue_InContainer(void* Dest, const void* Src) const
{
    CopySingleValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src));
}

// A type without a comparison function counts as different, even from itself. The flags are
// ignored here, but overrides such as those for structs and arrays pass them on.
bool FProperty::Identical(const void* A, const void* B, uint32) const
{
    return Ops->Identical != nullptr && Ops->Identical(A, B);
}

bool FProperty::Identical_InContainer(const void* A, const void* B, int32 ArrayIndex, uint32 PortFlags) const
{
    return Identical(ContainerPtrToValuePtr<void>(A, ArrayIndex), ContainerPtrToValuePtr<void>(B, ArrayIndex),
                     PortFlags);
}

// Does nothing by default, which suits values that hold no object references. A property type that
// keeps objects alive must override it, or the collector won't learn of them through that
// property.
void FProperty::VisitReferences(void*, FReferenceCollector&, const UObject*) const
{
}

FNumericProperty::~FNumericProperty() = default;
FInt8Property::~FInt8Property() = default;
FInt16Property::~FInt16Property() = default;
FIntProperty::~FIntProperty() = default;
FInt64Property::~FInt64Property() = default;
FUInt16Property::~FUInt16Property() = default;
FUInt32Property::~FUInt32Property() = default;
FUInt64Property::~FUInt64Property() = default;
FFloatProperty::~FFloatProperty() = default;
FDoubleProperty::~FDoubleProperty() = default;
FBoolProperty::~FBoolProperty() = default;
FStrProperty::~FStrProperty() = default;
FNameProperty::~FNameProperty() = default;
FTextProperty::~FTextProperty() = default;
FDelegateProperty::~FDelegateProperty() = default;
FMulticastDelegateProperty::~FMulticastDelegateProperty() = default;

FByteProperty::FByteProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                             const FPropertyValueOps& InOps, UEnum* InEnum)
    : TProperty_Numeric<uint8>(InOwner, InName, InOffset, InFlags, InOps), Enum(InEnum)
{
}

FByteProperty::~FByteProperty() = default;

FEnumProperty::FEnumProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                             const FPropertyValueOps& InOps, FNumericProperty* InUnderlyingProp, UEnum* InEnum)
    : FProperty(InOwner, InName, InOffset, InFlags, InOps), UnderlyingProp(InUnderlyingProp), Enum(InEnum)
{
}

// The underlying property belongs to this one and must have been made with new. Enum is only
// referred to and is left alone.
FEnumProperty::~FEnumProperty()
{
    delete UnderlyingProp;
}

FStructProperty::FStructProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                                 const FPropertyValueOps& InOps, UScriptStruct* InStruct)
    : FProperty(InOwner, InName, InOffset, InFlags, InOps), Struct(InStruct)
{
}

FStructProperty::~FStructProperty() = default;

// Asks the struct itself, so the comparison function in the property's own table is not used.
bool FStructProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
    return Struct->CompareScriptStruct(A, B, PortFlags);
}

void FStructProperty::VisitReferences(void* Value, FReferenceCollector& Collector,
                                      const UObject* ReferencingObject) const
{
    for (TFieldIterator<FProperty> It(Struct); It; ++It)
    {
        // The struct value is the container for its fields, so each field finds its address
        // relative to Value. Nested structs and containers recurse through the same call.
        It->VisitReferences(It->ContainerPtrToValuePtr<void>(Value), Collector, ReferencingObject);
    }
}

FObjectPropertyBase::FObjectPropertyBase(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                                         const FPropertyValueOps& InOps, UClass* InPropertyClass)
    : FProperty(InOwner, InName, InOffset, InFlags, InOps), PropertyClass(InPropertyClass)
{
}

FObjectPropertyBase::~FObjectPropertyBase() = default;

// Finds the address and leaves the reading to the subclass, so callers can treat plain, weak and
// soft references alike.
UObject* FObjectPropertyBase::GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex) const
{
    return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex));
}

// Nothing here checks that Value fits the property's class. FindPropertyForObject makes that
// check, so it should come before a write whose type is not already known.
void FObjectPropertyBase::SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value,
                                                             int32 ArrayIndex) const
{
    SetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex), Value);
}

FObjectProperty::~FObjectProperty() = default;

// T*, TObjectPtr<T> and TSubclassOf<T> all hold just the pointer, and UObject is the first base of every
// reflected class, so the stored bits are those of the UObject pointer.
UObject* FObjectProperty::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
    UObject* Value;
    // Copying the bytes avoids reading the field through a pointer type it was not declared with,
    // which the language does not allow.
    std::memcpy(&Value, PropertyValueAddress, sizeof(Value));
    return Value;
}

void FObjectProperty::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
    std::memcpy(PropertyValueAddress, &Value, sizeof(Value));
}

void FObjectProperty::VisitReferences(void* Value, FReferenceCollector& Collector,
                                      const UObject* ReferencingObject) const
{
    UObject* Object = GetObjectPropertyValue(Value);
    if (Object != nullptr)
    {
        // The collector works on the local variable Object and may set it to null, so the stored
        // pointer has to be cleared separately afterwards. Only a change to null is written back.
        Collector.HandleObjectReference(Object, ReferencingObject, this);
        if (Object == nullptr)
        {
            SetObjectPropertyValue(Value, nullptr);
        }
    }
}

// The stored value is itself a class object, so PropertyClass is UClass. MetaClass holds the
// narrower rule: which class the stored one must derive from.
FClassProperty::FClassProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                               const FPropertyValueOps& InOps, UClass* InMetaClass)
    : FObjectProperty(InOwner, InName, InOffset, InFlags, InOps, UClass::StaticClass()), MetaClass(InMetaClass)
{
}

FClassProperty::~FClassProperty() = default;

FWeakObjectProperty::~FWeakObjectProperty() = default;

// The weak pointer is resolved on each read, so the result is null once the object is gone, even
// though the stored value has not been changed.
UObject* FWeakObjectProperty::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
    return static_cast<const FWeakObjectPtr*>(PropertyValueAddress)->Get();
}

void FWeakObjectProperty::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
    *static_cast<FWeakObjectPtr*>(PropertyValueAddress) = Value;
}

FSoftObjectProperty::~FSoftObjectProperty() = default;

// Gives the object only if it is already in memory. A null result can therefore mean an unloaded
// object as well as an empty reference, and reading does not start a load.
UObject* FSoftObjectProperty::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
    return static_cast<const FSoftObjectPtr*>(PropertyValueAddress)->Get();
}

void FSoftObjectProperty::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
    *static_cast<FSoftObjectPtr*>(PropertyValueAddress) = FSoftObjectPtr(Value);
}

// As with FClassProperty, the value is a class and MetaClass limits which ones fit. The two share
// no base that has MetaClass, so code that needs it must test for both types.
FSoftClassProperty::FSoftClassProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                                       const FPropertyValueOps& InOps, UClass* InMetaClass)
    : FSoftObjectProperty(InOwner, InName, InOffset, InFlags, InOps, UClass::StaticClass()), MetaClass(InMetaClass)
{
}

FSoftClassProperty::~FSoftClassProperty() = default;

FInterfaceProperty::FInterfaceProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                                       const FPropertyValueOps& InOps, UClass* InInterfaceClass)
    : FProperty(InOwner, InName, InOffset, InFlags, InOps), InterfaceClass(InInterfaceClass)
{
}

FInterfaceProperty::~FInterfaceProperty() = default;

void FInterfaceProperty::VisitReferences(void* Value, FReferenceCollector& Collector,
                                         const UObject* ReferencingObject) const
{
    FScriptInterface* Interface = static_cast<FScriptInterface*>(Value);
    UObject* Object = Interface->GetObject();
    if (Object != nullptr)
    {
        Collector.HandleObjectReference(Object, ReferencingObject, this);
        // The whole value is replaced because it also holds an interface pointer into the object.
        // Clearing the object alone would leave that second pointer dangling.
        if (Object == nullptr)
        {
            *Interface = FScriptInterface();
        }
    }
}

FArrayProperty::FArrayProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                               const FPropertyValueOps& InOps, FProperty* InInner, const FArrayValueOps& InArrayOps)
    : FProperty(InOwner, InName, InOffset, InFlags, InOps), Inner(InInner), ArrayOps(InArrayOps)
{
}

// The array property owns its element property, so one Inner must not be shared between two
// arrays.
FArrayProperty::~FArrayProperty()
{
    delete Inner;
}

bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
    FScriptArrayHelper Left(this, A);
    FScriptArrayHelper Right(this, B);
    // Unequal lengths settle the answer and also keep the loop from reading past the end of the
    // shorter array. Two empty arrays are equal.
    if (Left.Num() != Right.Num())
    {
        return false;
    }
    for (int32 Index = 0; Index < Left.Num(); ++Index)
    {
        // Elements are compared by position, so the same elements in another order count as
        // different.
        if (!Inner->Identical(Left.GetRawPtr(Index), Right.GetRawPtr(Index), PortFlags))
        {
            return false;
        }
    }
    return true;
}

void FArrayProperty::VisitReferences(void* Value, FReferenceCollector& Collector,
                                     const UObject* ReferencingObject) const
{
    FScriptArrayHelper Helper(this, Value);
    for (int32 Index = 0; Index < Helper.Num(); ++Index)
    {
        // Array elements have no hash to protect, so they are visited in place. A cleared element
        // stays as a null and the length does not change: A, B, C becomes A, null, C when B goes
        // away.
        Inner->VisitReferences(Helper.GetRawPtr(Index), Collector, ReferencingObject);
    }
}

// The helper owns nothing, so the property and the array must outlive it. The const is cast away
// so that one constructor serves readers and writers; a helper made from an array that is really
// const may only be read through.
FScriptArrayHelper::FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
    : Property(InProperty), Array(const_cast<void*>(InArray))
{
}

int32 FScriptArrayHelper::Num() const
{
    return Property->ArrayOps.Num(Array);
}

// Steps in bytes: with 16-byte elements, index 3 lies 48 bytes after the start. The index is not
// checked here, and the pointer is good only until the array is resized or elements are removed.
uint8* FScriptArrayHelper::GetRawPtr(int32 Index)
{
    return static_cast<uint8*>(Property->ArrayOps.GetData(Array)) + Index * Property->Inner->GetElementSize();
}

void FScriptArrayHelper::Resize(int32 NewNum)
{
    Property->ArrayOps.SetNum(Array, NewNum);
}

// The old count is read before growing, because it is the index of the first new element. Adding
// two to an array of three returns 3, and the new elements are 3 and 4.
int32 FScriptArrayHelper::AddValues(int32 Count)
{
    const int32 First = Num();
    Resize(First + Count);
    return First;
}

void FScriptArrayHelper::RemoveValues(int32 Index, int32 Count)
{
    Property->ArrayOps.RemoveAt(Array, Index, Count);
}

FMapProperty::FMapProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                           const FPropertyValueOps& InOps, FProperty* InKeyProp, FProperty* InValueProp,
                           const FHashedValueOps& InMapOps)
    : FProperty(InOwner, InName, InOffset, InFlags, InOps), KeyProp(InKeyProp), ValueProp(InValueProp),
      MapOps(InMapOps)
{
}

// Both the key and the value property belong to the map property and go with it.
FMapProperty::~FMapProperty()
{
    delete KeyProp;
    delete ValueProp;
}

void FMapProperty::VisitReferences(void* Value, FReferenceCollector& Collector,
                                   const UObject* ReferencingObject) const
{
    MapOps.ForEach(Value, [&](void* Key, void* PairValue) {
        // The key decides first. Returning true makes the map drop the pair, so there is no point
        // in visiting its value.
        if (VisitCopyAndCheckCleared(KeyProp, Key, Collector, ReferencingObject))
        {
            return true;
        }
        // The value takes no part in hashing and can be changed in place. If its object goes away,
        // the pair stays, with a null in the value.
        ValueProp->VisitReferences(PairValue, Collector, ReferencingObject);
        return false;
    });
}

FSetProperty::FSetProperty(UStruct* InOwner, FName InName, int32 InOffset, EPropertyFlags InFlags,
                           const FPropertyValueOps& InOps, FProperty* InElementProp, const FHashedValueOps& InSetOps)
    : FProperty(InOwner, InName, InOffset, InFlags, InOps), ElementProp(InElementProp), SetOps(InSetOps)
{
}

FSetProperty::~FSetProperty()
{
    delete ElementProp;
}

void FSetProperty::VisitReferences(void* Value, FReferenceCollector& Collector,
                                   const UObject* ReferencingObject) const
{
    // Sets share the table type with maps, so the callback gets a second pointer, which is ignored
    // here. The result has the same meaning: true drops the element.
    SetOps.ForEach(Value, [&](void* Element, void*) {
        return VisitCopyAndCheckCleared(ElementProp, Element, Collector, ReferencingObject);
    });
}
