/*
 * Implements the common base of all objects: names and paths come from the chain of outers, type
 * queries go to the class, and the lifetime hooks do nothing until overridden. The garbage and
 * root marks live in the object's registry slot, not in the object, so they are read and written
 * through FObjectAccess::SlotOf. Construction and destruction are handed to FObjectAccess, which
 * fills in the identity and manages the slot.
 */
#include "UObject/Object.h"

#include "UObject/ObjectAccess.h"

using UE::CoreUObject::Private::FObjectAccess;

namespace
{
    bool IsDirectChildOfPackage(const UObject* Object)
    {
        const UObject* Outer = Object->GetOuter();
        return !Object->IsA<UPackage>() && Outer != nullptr && Outer->IsA<UPackage>();
    }

    // Writes the outermost name first by recursing before it appends its own. A colon follows an
    // object that sits directly in a package, and a dot follows anything else: Actor in Level in
    // Map in the package /Game/Map gives "/Game/Map.Map:Level.Actor". StopOuter and all above it
    // are left out, so with Map as StopOuter the result is "Level.Actor".
    void AppendPathName(const UObject* Object, const UObject* StopOuter, FString& Out)
    {
        const UObject* Outer = Object->GetOuter();
        if (Outer != nullptr && Outer != StopOuter)
        {
            AppendPathName(Outer, StopOuter, Out);
            Out += IsDirectChildOfPackage(Outer) ? TEXT(":") : TEXT(".");
        }
        Out += Object->GetName();
    }

    // What the collector keeps whatever else happens; a garbage mark on one of these would be a lie.
    bool IsGarbageCollectionRoot(const UObject* Object)
    {
        // These are the tests of the collector's IsRoot without its KeepFlags; the two must change
        // together, or MarkAsGarbage would refuse the wrong objects.
        return Object->IsRooted() || Object->HasAnyFlags(RF_ClassDefaultObject) || Object->IsA<UField>() ||
               Object->IsA<UPackage>();
    }
}

UObject::UObject()
{
    FObjectAccess::ConstructObject(this);
}

UObject::UObject(const FObjectInitializer&)
{
    FObjectAccess::ConstructObject(this);
}

UObject::~UObject()
{
    FObjectAccess::DestructObject(this);
}

FString UObject::GetName() const
{
    return NamePrivate.ToString();
}

// The search begins at the outer, so an object that is itself of the Target class is not its own
// answer.
UObject* UObject::GetTypedOuter(const UClass* Target) const
{
    for (UObject* Outer = OuterPrivate; Outer != nullptr; Outer = Outer->OuterPrivate)
    {
        if (Outer->IsA(Target))
        {
            return Outer;
        }
    }
    return nullptr;
}

// A package is its own result, having no outer. If the topmost object is not a package, the cast
// gives null.
UPackage* UObject::GetPackage() const
{
    const UObject* Top = this;
    while (Top->OuterPrivate != nullptr)
    {
        Top = Top->OuterPrivate;
    }
    return const_cast<UPackage*>(Cast<UPackage>(Top));
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
    if (this == StopOuter)
    {
        return TEXT("None");
    }
    FString Path;
    AppendPathName(this, StopOuter, Path);
    return Path;
}

FString UObject::GetFullName() const
{
    // A type object made by ConstructTypeObject has no class until FinishTypeObject sets it, and
    // its name may be needed for a log before that.
    const FString ClassName = ClassPrivate != nullptr ? ClassPrivate->GetName() : FString(TEXT("None"));
    return ClassName + TEXT(" ") + GetPathName();
}

bool UObject::HasAnyInternalFlags(EInternalObjectFlags Flags) const
{
    const UE::CoreUObject::Private::FObjectSlot* Slot = FObjectAccess::SlotOf(this);
    return Slot != nullptr && (Slot->Flags & Flags) != EInternalObjectFlags::None;
}

// IsValid turns false at once, while the object stays in memory until a collection. Unless
// ClearGarbage comes first, that collection destroys it with everything inside it, even if
// references to it remain.
void UObject::MarkAsGarbage()
{
    if (IsGarbageCollectionRoot(this))
    {
        UE_LOG(LogGarbage, Error, TEXT("%s is a root of garbage collection and cannot be marked as garbage"),
               *GetFullName());
        return;
    }
    FObjectAccess::SlotOf(this)->Flags |= EInternalObjectFlags::Garbage;
}

void UObject::ClearGarbage()
{
    FObjectAccess::SlotOf(this)->Flags &= ~EInternalObjectFlags::Garbage;
}

void UObject::AddToRoot()
{
    FObjectAccess::SlotOf(this)->Flags |= EInternalObjectFlags::RootSet;
}

void UObject::RemoveFromRoot()
{
    FObjectAccess::SlotOf(this)->Flags &= ~EInternalObjectFlags::RootSet;
}

bool UObject::IsRooted() const
{
    return HasAnyInternalFlags(EInternalObjectFlags::RootSet);
}

bool UObject::IsValidLowLevel() const
{
    const UE::CoreUObject::Private::FObjectSlot* Slot = FObjectAccess::SlotOf(this);
    // The slot must still point back at this object, and the class must be set, which is not yet
    // so for an unfinished type object.
    return Slot != nullptr && Slot->Object == this && ClassPrivate != nullptr;
}

bool UObject::IsA(const UClass* SomeBase) const
{
    return ClassPrivate != nullptr && ClassPrivate->IsChildOf(SomeBase);
}

bool UObject::ImplementsInterface(const UClass* InterfaceClass) const
{
    return ClassPrivate != nullptr && ClassPrivate->ImplementsInterface(InterfaceClass);
}

// Goes from the object's own class towards the root, so the nearest class with a native address
// wins. The interface has to be the very class asked for; a child interface does not match.
void* UObject::GetInterfaceAddress(const UClass* InterfaceClass)
{
    for (const UClass* Class = ClassPrivate; Class != nullptr; Class = Class->GetSuperClass())
    {
        for (const FImplementedInterface& Implemented : Class->Interfaces)
        {
            // A script class's own declaration has no native part; a native parent may still have one.
            if (Implemented.Class == InterfaceClass && Implemented.GetAddress != nullptr)
            {
                return Implemented.GetAddress(this);
            }
        }
    }
    return nullptr;
}

UFunction* UObject::FindFunction(FName InName) const
{
    return ClassPrivate != nullptr ? ClassPrivate->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
    UFunction* Function = FindFunction(InName);
    checkf(Function != nullptr, TEXT("%s has no function %s"), *GetFullName(), *InName.ToString());
    return Function;
}

// An ordinary object's archetype is its class's default object. A default object's archetype is
// that of the parent class, and the root class's has none.
UObject* UObject::GetArchetype() const
{
    if (HasAnyFlags(RF_ClassDefaultObject))
    {
        const UClass* Super = ClassPrivate->GetSuperClass();
        return Super != nullptr ? Super->GetDefaultObject() : nullptr;
    }
    return ClassPrivate->GetDefaultObject();
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectName, UClass* Class, bool bTransient)
{
    return UE::CoreUObject::Private::CreateDefaultSubobjectOf(this, SubobjectName, Class, bTransient);
}

UWorld* UObject::GetWorld() const
{
    return nullptr;
}

void UObject::PostInitProperties()
{
}

void UObject::BeginDestroy()
{
}

void UObject::FinishDestroy()
{
}

// Returns true only for the call that began the destruction.
bool UObject::ConditionalBeginDestroy()
{
    if (HasAnyFlags(RF_BeginDestroyed))
    {
        return false;
    }
    // Set before the hook runs, so a BeginDestroy that leads back here returns false instead of
    // recursing. The garbage mark comes after the hook, so BeginDestroy does not yet see it from
    // this call.
    SetFlags(RF_BeginDestroyed);
    BeginDestroy();
    // Begun destruction is final: not even the root set keeps the object now.
    FObjectAccess::SlotOf(this)->Flags |= EInternalObjectFlags::Garbage;
    return true;
}

void UObject::AddReferencedObjects(UObject*, FReferenceCollector&)
{
}

// The base answers that every call runs locally, and CallRemoteFunction reports that nothing was
// sent; a class with networking overrides both.
int32 UObject::GetFunctionCallspace(UFunction*)
{
    return FunctionCallspace::Local;
}

bool UObject::CallRemoteFunction(UFunction*, void* const*)
{
    return false;
}

// Looks at the object's own mark, not at its outers: an object inside a garbage one still passes
// until the collection. Test has to be null or point to an object not yet deleted, because its
// slot index is read from it.
bool IsValid(const UObject* Test)
{
    return Test != nullptr && !Test->HasAnyInternalFlags(EInternalObjectFlags::Garbage);
}

FString GetNameSafe(const UObject* Object)
{
    return Object != nullptr ? Object->GetName() : FString(TEXT("None"));
}

FString GetPathNameSafe(const UObject* Object)
{
    return Object != nullptr ? Object->GetPathName() : FString(TEXT("None"));
}

FString GetFullNameSafe(const UObject* Object)
{
    return Object != nullptr ? Object->GetFullName() : FString(TEXT("None"));
}
