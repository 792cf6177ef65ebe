/*
 * Keeps a copy of one call's arguments in a single block laid out by the function's own
 * properties, so the values no longer depend on the caller's storage. The constructor, the
 * destructor and both passes over object references walk the same properties and find each value
 * by its offset in the block.
 */
#include "UObject/FunctionArgumentsCopy.h"

#include "UObject/UnrealType.h"

#include <new>

namespace
{
    // Descends through structs and array elements until it meets object properties, and writes the
    // replacement in place. Null references are not passed to Replace, and values of other
    // property kinds stay as they are.
    void ReplaceIn(const FProperty* Property, void* Value, TFunctionRef<UObject*(UObject*)> Replace)
    {
        if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property))
        {
            if (UObject* Object = ObjectProperty->GetObjectPropertyValue(Value))
            {
                ObjectProperty->SetObjectPropertyValue(Value, Replace(Object));
            }
        }
        else if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
        {
            for (TFieldIterator<FProperty> It(StructProperty->Struct); It; ++It)
            {
                ReplaceIn(*It, It->ContainerPtrToValuePtr<void>(Value), Replace);
            }
        }
        else if (const FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
        {
            FScriptArrayHelper Elements(ArrayProperty, Value);
            for (int32 Index = 0; Index < Elements.Num(); ++Index)
            {
                ReplaceIn(ArrayProperty->Inner, Elements.GetRawPtr(Index), Replace);
            }
        }
    }
}

// Arguments must hold one pointer for each property, in the iterator's order. The size is raised
// to at least 1, so a function without parameters still gets a block.
FFunctionArgumentsCopy::FFunctionArgumentsCopy(const UFunction& InFunction, void* const* Arguments)
    : Function(InFunction),
      Block(::operator new(SIZE_T(FMath::Max(InFunction.GetPropertiesSize(), 1)),
                           std::align_val_t(InFunction.GetMinAlignment())))
{
    for (TFieldIterator<FProperty> It(&Function); It; ++It)
    {
        void* Value = It->ContainerPtrToValuePtr<void>(Block);
        // The block is raw memory: a value has to be constructed before it can be assigned to.
        It->InitializeValue(Value);
        // The number of addresses stored so far is also the index of the next argument: at the
        // third property it is 2.
        It->CopySingleValue(Value, Arguments[Addresses.Num()]);
        Addresses.Add(Value);
    }
    checkf(Addresses.Num() == Function.GetParameters().Num(), TEXT("%s does not describe its parameters"),
           *Function.GetPathName());
    // Added after the count is checked, so the list ends in a null that is not a parameter.
    Addresses.Add(nullptr);
}

FFunctionArgumentsCopy::~FFunctionArgumentsCopy()
{
    // Values such as strings and arrays own memory of their own, so they are destroyed before the
    // block is released.
    for (TFieldIterator<FProperty> It(&Function); It; ++It)
    {
        It->DestroyValue(It->ContainerPtrToValuePtr<void>(Block));
    }
    ::operator delete(Block, std::align_val_t(Function.GetMinAlignment()));
}

void FFunctionArgumentsCopy::ReplaceObjectReferences(TFunctionRef<UObject*(UObject*)> Replace)
{
    for (TFieldIterator<FProperty> It(&Function); It; ++It)
    {
        ReplaceIn(*It, It->ContainerPtrToValuePtr<void>(Block), Replace);
    }
}

void FFunctionArgumentsCopy::AddReferencedObjects(FReferenceCollector& Collector)
{
    for (TFieldIterator<FProperty> It(&Function); It; ++It)
    {
        It->VisitReferences(It->ContainerPtrToValuePtr<void>(Block), Collector, nullptr);
    }
}

FString FFunctionArgumentsCopy::GetReferencerName() const
{
    return TEXT("FFunctionArgumentsCopy ") + Function.GetPathName();
}
