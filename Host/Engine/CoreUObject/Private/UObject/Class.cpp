/*
 * Implements the runtime side of reflection: property lists, class lookups, struct value
 * operations and checked function calls. Lookups start at the most derived class and climb the
 * super chain, so the nearest definition wins. Struct operations go through a table of native
 * functions. For functions, MatchesSignature and CheckObject do the checking and the unchecked
 * invoke methods do the calling, so a caller has to run the checks first.
 */
#include "UObject/Class.h"

#include "UObject/ObjectAccess.h"
#include "UObject/Script.h"
#include "UObject/UnrealType.h"

using UE::CoreUObject::Private::FObjectAccess;

UStruct::~UStruct()
{
    while (ChildProperties != nullptr)
    {
        // The next pointer must be read before the delete, since it lives inside the property
        // being freed.
        FField* Next = ChildProperties->Next;
        delete ChildProperties;
        ChildProperties = Next;
    }
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
    if (SomeBase == nullptr)
    {
        return false;
    }
    for (const UStruct* Struct = this; Struct != nullptr; Struct = Struct->SuperStruct)
    {
        if (Struct == SomeBase)
        {
            return true;
        }
    }
    return false;
}

// Rounds the size up to a multiple of the alignment, so that elements laid end to end stay
// aligned. With size 13 and alignment 8, 20 / 8 gives 2 and the result is 16; a size of 16 stays
// 16. MinAlignment must not be zero.
int32 UStruct::GetStructureSize() const
{
    return (PropertiesSize + MinAlignment - 1) / MinAlignment * MinAlignment;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
    return FindFProperty<FProperty>(this, InName);
}

void UStruct::AddCppProperty(FProperty* Property)
{
    // Link points at the pointer to be filled in, first the list head and then a Next field, so an
    // empty list needs no special case. Appending keeps the order in which properties were added.
    FField** Link = &ChildProperties;
    while (*Link != nullptr)
    {
        Link = &(*Link)->Next;
    }
    *Link = Property;
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
    if (ClassDefaultObject == nullptr && bCreateIfNeeded)
    {
        // Creation on demand changes the class, hence the const_cast in a const method. With
        // bCreateIfNeeded false the caller may get null.
        FObjectAccess::CreateDefaultObject(const_cast<UClass*>(this));
    }
    return ClassDefaultObject;
}

UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper) const
{
    for (const UClass* Class = this; Class != nullptr; Class = Class->GetSuperClass())
    {
        if (UFunction* const* Found = Class->FuncMap.Find(InName))
        {
            return *Found;
        }
        // ExcludeSuper ends the search after this class's own map, before interfaces are looked
        // at.
        if (IncludeSuper == EIncludeSuperFlag::ExcludeSuper)
        {
            return nullptr;
        }
    }
    // Interfaces come second, after the whole super chain has failed, so a function of a base
    // class hides one of the same name in an interface.
    for (const UClass* Class = this; Class != nullptr; Class = Class->GetSuperClass())
    {
        for (const FImplementedInterface& Implemented : Class->Interfaces)
        {
            if (UFunction* Found = Implemented.Class->FindFunctionByName(InName, EIncludeSuperFlag::ExcludeSuper))
            {
                return Found;
            }
        }
    }
    return nullptr;
}

void UClass::AddFunctionToFunctionMap(UFunction* Function, FName FuncName)
{
    FuncMap.Add(FuncName, Function);
}

bool UClass::ImplementsInterface(const UClass* SomeInterface) const
{
    for (const UClass* Class = this; Class != nullptr; Class = Class->GetSuperClass())
    {
        for (const FImplementedInterface& Implemented : Class->Interfaces)
        {
            // The match is on the exact interface class; its own super classes are not searched.
            if (Implemented.Class == SomeInterface)
            {
                return true;
            }
        }
    }
    return false;
}

const FScriptEventOverride* UClass::FindScriptOverride(FName EventName) const
{
    for (const UClass* Class = this; Class != nullptr; Class = Class->GetSuperClass())
    {
        if (const FScriptEventOverride* Found = Class->ScriptOverrides.Find(EventName))
        {
            return Found;
        }
    }
    return nullptr;
}

void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
    for (int32 Index = 0; Index < ArrayDim; ++Index)
    {
        // Dest must have room for ArrayDim elements, spaced by the native size. With size 12,
        // element 2 starts at byte 24.
        CppStructOps->Construct(static_cast<uint8*>(Dest) + Index * CppStructOps->Size);
    }
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
    for (int32 Index = 0; Index < ArrayDim; ++Index)
    {
        CppStructOps->Destruct(static_cast<uint8*>(Dest) + Index * CppStructOps->Size);
    }
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
    for (int32 Index = 0; Index < ArrayDim; ++Index)
    {
        const int32 Offset = Index * CppStructOps->Size;
        CppStructOps->Copy(static_cast<uint8*>(Dest) + Offset, static_cast<const uint8*>(Src) + Offset);
    }
}

bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
    // A native comparison takes precedence and ignores PortFlags. Without one, the structs are
    // equal when no property differs.
    if (CppStructOps->Identical != nullptr)
    {
        return CppStructOps->Identical(A, B);
    }
    for (TFieldIterator<FProperty> It(this); It; ++It)
    {
        if (!It->Identical_InContainer(A, B, 0, PortFlags))
        {
            return false;
        }
    }
    return true;
}

UClass* UFunction::GetOuterUClass() const
{
    return Cast<UClass>(GetOuter());
}

void UFunction::InvokeUnchecked(UObject* Object, void* const* Arguments, void* Result) const
{
    Invoker(Object, Arguments, Result);
}

void UFunction::InvokeImplementationUnchecked(UObject* Object, void* const* Arguments) const
{
    // ImplementationInvoker may be null, so this stops with the function's path before a null call
    // could happen.
    checkf(ImplementationInvoker != nullptr, TEXT("%s is not a net function"), *GetPathName());
    ImplementationInvoker(Object, Arguments, nullptr);
}

// Types are compared as text, by case and in order, so a type alias spelled differently does not
// match. bAnyResult skips the return type alone; parameters still have to agree. The count is
// compared first, which keeps the loop within both arrays.
bool UFunction::MatchesSignature(const FString& ReturnType, const FString* const* ParamTypes, int32 NumParams,
                                 bool bAnyResult) const
{
    if (NumParams != Parameters.Num() ||
        (!bAnyResult && !ReturnType.Equals(ReturnTypeName, ESearchCase::CaseSensitive)))
    {
        return false;
    }
    for (int32 Index = 0; Index < NumParams; ++Index)
    {
        if (!ParamTypes[Index]->Equals(Parameters[Index].TypeName, ESearchCase::CaseSensitive))
        {
            return false;
        }
    }
    return true;
}

FString UFunction::GetSignatureText() const
{
    const FString Types =
        FString::JoinBy(Parameters, TEXT(", "), [](const FFunctionParameter& Parameter) { return Parameter.TypeName; });
    return TEXT("(") + Types + TEXT(") -> ") + ReturnTypeName;
}

void UFunction::LogSignatureMismatch(const FString& ReturnType, const FString* const* ArgTypes, int32 NumArgs,
                                     bool bAnyResult) const
{
    FString Passed;
    for (int32 Index = 0; Index < NumArgs; ++Index)
    {
        // The separator goes in front of all but the first type, giving text such as "int32,
        // FString".
        Passed += (Index > 0 ? TEXT(", ") : TEXT("")) + *ArgTypes[Index];
    }
    UE_LOG(LogScript, Error, TEXT("Call of %s does not match its signature: it takes %s, the call passes (%s) -> %s"),
           *GetPathName(), *GetSignatureText(), *Passed, bAnyResult ? TEXT("any result") : *ReturnType);
}

bool UFunction::CheckObject(UObject* Object) const
{
    // Static functions need no object, so even null is accepted here.
    if (HasAnyFunctionFlags(FUNC_Static))
    {
        return true;
    }
    const UClass* Owner = GetOuterUClass();
    // An implementing object does not derive from the interface's class, so IsA would not
    // recognise it; interface functions ask ImplementsInterface instead. The null test has to come
    // first because both branches dereference Object.
    const bool bFits = Object != nullptr && (Owner->HasAnyClassFlags(CLASS_Interface)
                                                 ? Object->ImplementsInterface(Owner)
                                                 : Object->IsA(Owner));
    if (!bFits)
    {
        UE_LOG(LogScript, Error, TEXT("Call of %s on %s, which is not a %s"), *GetPathName(),
               Object != nullptr ? *Object->GetFullName() : TEXT("a null object"), *Owner->GetName());
    }
    return bFits;
}

// Takes over the contents of Parameters, so the caller should not rely on that array afterwards.
// ImplementationInvoker is not set here.
void UE::CoreUObject::Private::FObjectAccess::SetFunctionBody(UFunction* Function, UFunction::FInvoker Invoker,
                                                             const FString& ReturnType,
                                                             TArray<FFunctionParameter>&& Parameters)
{
    Function->Invoker = Invoker;
    Function->ReturnTypeName = ReturnType;
    Function->Parameters = MoveTemp(Parameters);
}
