#pragma once

// UObject: the base of every reflected class. An object has a class, a name unique within its outer, an outer
// that owns it, and flags; the object system (UObjectGlobals.h) creates it, finds it by name or path, and the
// garbage collector destroys it once nothing reaches it. Game thread only.

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/ObjectPtr.h"
#include "UObject/ScriptDelegates.h"

class UWorld;

namespace UE::CoreUObject::Private
{
    struct FObjectAccess;
}

class COREUOBJECT_API UObject
{
public:
    using ThisClass = UObject;
    static UClass* StaticClass();

    // Both read what NewObject is building from FObjectInitializer::Get(); an object is never made another way.
    UObject();
    explicit UObject(const FObjectInitializer& ObjectInitializer);
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;
    virtual ~UObject();

    UClass* GetClass() const { return ClassPrivate; }
    FName GetFName() const { return NamePrivate; }
    FString GetName() const;
    UObject* GetOuter() const { return OuterPrivate; }
    UObject* GetTypedOuter(const UClass* Target) const;

    template <typename T>
    T* GetTypedOuter() const
    {
        return static_cast<T*>(GetTypedOuter(T::StaticClass()));
    }

    // The package at the end of the outer chain; a package is its own.
    UPackage* GetPackage() const;
    UPackage* GetOutermost() const { return GetPackage(); }

    // "/Script/Engine.Actor" for a class, "<outer path>.<name>" for an object, with ':' before an object inside a
    // package's direct child ("/Game/Map.Level:Actor"), as the engine writes subobject paths.
    FString GetPathName(const UObject* StopOuter = nullptr) const;
    // The class name, a space and the path: "SampleObject /Engine/Transient.SampleObject_0".
    FString GetFullName() const;
    // The object's slot in the object system; reused after the object is gone.
    int32 GetUniqueID() const { return InternalIndex; }

    EObjectFlags GetFlags() const { return ObjectFlags; }
    void SetFlags(EObjectFlags NewFlags) { ObjectFlags |= NewFlags; }
    void ClearFlags(EObjectFlags OldFlags) { ObjectFlags &= ~OldFlags; }
    bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != RF_NoFlags; }
    bool HasAllFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) == Flags; }
    // A class default object or another archetype: the template new objects are made from.
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }

    bool HasAnyInternalFlags(EInternalObjectFlags Flags) const;
    // The next CollectGarbage destroys the object whatever refers to it, and clears reflected references to it.
    // Refused, with an error, for what the collector treats as a root (root set, default objects, types, packages).
    void MarkAsGarbage();
    void ClearGarbage();
    void AddToRoot();
    void RemoveFromRoot();
    bool IsRooted() const;
    // The object is still registered where it claims to be: a check against dangling pointers.
    bool IsValidLowLevel() const;

    bool IsA(const UClass* SomeBase) const;

    template <typename T>
    bool IsA() const
    {
        return IsA(T::StaticClass());
    }

    template <typename InterfaceClassType>
    bool Implements() const
    {
        return ImplementsInterface(InterfaceClassType::StaticClass());
    }

    bool ImplementsInterface(const UClass* InterfaceClass) const;
    // Where the native interface of that class lives in this object, or null when the class does not implement
    // it natively (a script class can implement an interface without a native part).
    void* GetInterfaceAddress(const UClass* InterfaceClass);

    UFunction* FindFunction(FName InName) const;
    UFunction* FindFunctionChecked(FName InName) const;

    // The template this object was made from: its class's default object, or for a default object the default
    // object of the parent class (null for UObject's own).
    UObject* GetArchetype() const;

    // Makes a subobject inside this object while it is being constructed, marked as a default subobject.
    template <typename T>
    T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
    {
        return static_cast<T*>(CreateDefaultSubobject(SubobjectName, T::StaticClass(), bTransient));
    }

    UObject* CreateDefaultSubobject(FName SubobjectName, UClass* Class, bool bTransient);

    // Null: only objects that live in a world have one, and the Engine's classes say which.
    virtual UWorld* GetWorld() const;

    // After the constructor and, for objects of script classes, after the defaults were copied in.
    virtual void PostInitProperties();
    // The first step of destruction, while every other object is still there; call Super last.
    virtual void BeginDestroy();
    // The last step before the destructor; call Super last.
    virtual void FinishDestroy();
    // Runs BeginDestroy once and marks the object as garbage, so the next CollectGarbage finishes the job.
    bool ConditionalBeginDestroy();

    // The references that reflection does not see; a class that holds such references declares its own and
    // calls Super's. The collector reads the one of the object's most derived class.
    static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

    // Where a call of a net function runs; Local here, actors in a networked world say otherwise.
    virtual int32 GetFunctionCallspace(UFunction* Function);
    // Sends a net function's call to the other side; the arguments are as for UFunction::InvokeUnchecked.
    virtual bool CallRemoteFunction(UFunction* Function, void* const* Arguments);

private:
    friend struct UE::CoreUObject::Private::FObjectAccess;

    EObjectFlags ObjectFlags = RF_NoFlags;
    int32 InternalIndex = INDEX_NONE;
    UClass* ClassPrivate = nullptr;
    FName NamePrivate;
    UObject* OuterPrivate = nullptr;
};

// Not null and not marked as garbage.
COREUOBJECT_API bool IsValid(const UObject* Test);

// "None" for a null object, as log lines want it.
COREUOBJECT_API FString GetNameSafe(const UObject* Object);
COREUOBJECT_API FString GetPathNameSafe(const UObject* Object);
COREUOBJECT_API FString GetFullNameSafe(const UObject* Object);

// With UObject complete, the rest of the object system's everyday headers, as module code expects after this one.
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectDelegateBindings.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"
