#pragma once

// Making and finding objects: NewObject, the default objects, packages, lookups by name and path.

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/GarbageCollection.h"

namespace UE::CoreUObject::Private
{
    struct FObjectAccess;

    COREUOBJECT_API bool IsChildOfClass(const UClass* Class, const UClass* Base);
    COREUOBJECT_API void LogNotAChild(const UClass* Class, const UClass* Base);
    COREUOBJECT_API UObject* DefaultObjectOf(UClass* Class);
    COREUOBJECT_API UObject* CreateDefaultSubobjectOf(UObject* Outer, FName SubobjectName, UClass* Class,
                                                      bool bTransient);
}

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogUObjectGlobals, Log, All);

// What the constructor of the object being made may ask about it. NewObject makes one per object; the object's
// constructors receive it (or reach it through Get) and hand it on to Super.
class COREUOBJECT_API FObjectInitializer
{
public:
    FObjectInitializer(const FObjectInitializer&) = delete;
    FObjectInitializer& operator=(const FObjectInitializer&) = delete;

    // The initializer of the innermost object under construction on this thread; a check failure when none is.
    static FObjectInitializer& Get();

    UObject* GetObj() const { return Obj; }
    UClass* GetClass() const { return Class; }
    // The object whose reflected properties are copied into the new one once its constructor has run.
    UObject* GetArchetype() const { return Archetype; }

    template <typename T>
    T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const;

private:
    friend struct UE::CoreUObject::Private::FObjectAccess;

    FObjectInitializer(UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags, UObject* InArchetype);

    UClass* Class;
    UObject* Outer;
    FName Name;
    EObjectFlags Flags;
    UObject* Archetype;
    UObject* Obj = nullptr;
    // The initializer of the object whose constructor is making this one.
    FObjectInitializer* Previous = nullptr;
};

struct FStaticConstructObjectParameters
{
    const UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags SetFlags = RF_NoFlags;
    // Where the defaults come from instead of the class's default object.
    UObject* Template = nullptr;
};

// Null, with an error logged, when the class is null, abstract or not a child of what the caller asked for, the
// outer is missing (only packages live without one) or the name is taken in that outer.
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

COREUOBJECT_API UPackage* GetTransientPackage();
// The object system's one transient package, typed as a plain object for the default outer of NewObject.
COREUOBJECT_API UObject* GetTransientOuter();

template <typename T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags,
             UObject* Template = nullptr)
{
    FStaticConstructObjectParameters Params;
    Params.Class = Class;
    Params.Outer = Outer;
    Params.Name = Name;
    Params.SetFlags = Flags;
    Params.Template = Template;
    if (Class != nullptr && !UE::CoreUObject::Private::IsChildOfClass(Class, T::StaticClass()))
    {
        UE::CoreUObject::Private::LogNotAChild(Class, T::StaticClass());
        return nullptr;
    }
    return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <typename T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
    return NewObject<T>(Outer, T::StaticClass(), Name, Flags, Template);
}

template <typename T>
T* NewObject(UObject* Outer = GetTransientOuter())
{
    return NewObject<T>(Outer, T::StaticClass());
}

// "<ClassName>_<N>" (the class name without its prefix), free in that outer.
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class);

// A path ("/Script/Engine.Actor", "/Engine/Transient.Thing_0:Sub") when Outer is null and the name holds a '.'
// or starts with '/'; otherwise a name within Outer (a top-level object such as a package when Outer is null).
// Objects marked as garbage are not found; with a class, only objects of it or its children are.
COREUOBJECT_API UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* NameOrPath,
                                          bool bExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName,
                                              bool bExactClass = false);

template <typename T>
T* FindObject(UObject* Outer, const TCHAR* NameOrPath, bool bExactClass = false)
{
    return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, NameOrPath, bExactClass));
}

// The first object of that class and name in any outer, in the order the objects were made.
COREUOBJECT_API UObject* StaticFindFirstObject(const UClass* Class, const TCHAR* Name);

template <typename T>
T* FindFirstObject(const TCHAR* Name)
{
    return static_cast<T*>(StaticFindFirstObject(T::StaticClass(), Name));
}

// An object by path (with a null outer), loaded if it is not in memory. A path without an object name names the
// package's asset, the object of the package's short name ("/Engine/BasicShapes/Plane" is
// "/Engine/BasicShapes/Plane.Plane"). There are no asset files: what is not in memory is asked of the load hook.
// With an outer, Name is a name within it, found as StaticFindObject finds it. Null, with a warning, when no
// object of the class is found or loaded.
COREUOBJECT_API UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name);

// Host API: where StaticLoadObject turns for an object path ("/Game/Audio/Table.Table") that is not in memory.
// The engine installs its host asset registry; null removes the hook.
using FLoadObjectHook = UObject* (*)(const FString& ObjectPath);
COREUOBJECT_API void SetLoadObjectHook(FLoadObjectHook Hook);

template <typename T>
T* LoadObject(UObject* Outer, const TCHAR* Name)
{
    return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name));
}

// The package of that name, made when it does not exist yet.
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);

// Every living object of the class (and of its children), not marked as garbage and without the excluded flags.
COREUOBJECT_API void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results,
                                       bool bIncludeDerivedClasses = true,
                                       EObjectFlags ExcludeFlags = RF_ClassDefaultObject);
// The objects whose outer is this one; with bIncludeNestedObjects also theirs, and so on.
COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results,
                                         bool bIncludeNestedObjects = true);

// Registers the reflected types that the library of a module queued at load, under "/Script/<ModuleName>",
// and makes the default objects of its classes. The module manager calls it through its loaded-objects event.
COREUOBJECT_API void ProcessNewlyLoadedUObjects(FName ModuleName);
// The same for every library whose types are still queued.
COREUOBJECT_API void ProcessNewlyLoadedUObjects();

template <typename T>
const T* GetDefault()
{
    return static_cast<const T*>(UE::CoreUObject::Private::DefaultObjectOf(T::StaticClass()));
}

template <typename T>
T* GetMutableDefault()
{
    return static_cast<T*>(UE::CoreUObject::Private::DefaultObjectOf(T::StaticClass()));
}

template <typename T>
T* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, bool bTransient) const
{
    return static_cast<T*>(
        UE::CoreUObject::Private::CreateDefaultSubobjectOf(InOuter, SubobjectName, T::StaticClass(), bTransient));
}
