#pragma once

// The records that generated code keeps for each reflected type, and the queue they join when their library is
// loaded. A record is constant-initialised, so StaticClass works even from another library's static
// initialisers; the type object is made from it on first use or when the package is processed.

#include "CoreTypes.h"
#include "UObject/Class.h"

namespace UE::CoreUObject::Private
{
    struct FClassRegistration
    {
        const TCHAR* PackageName;
        const TCHAR* CppName;
        UClass* (*SuperClass)();
        UObject* (*Construct)(const FObjectInitializer&);
        void (*Describe)(UClass*);
        void (*AddReferencedObjects)(UObject*, FReferenceCollector&);
        SIZE_T Size;
        SIZE_T Alignment;
        EClassFlags Flags;
        UClass* Class = nullptr;
    };

    struct FStructRegistration
    {
        const TCHAR* PackageName;
        const TCHAR* CppName;
        UScriptStruct* (*SuperStruct)();
        const UScriptStruct::FCppStructOps* Ops;
        void (*Describe)(UScriptStruct*);
        UScriptStruct* Struct = nullptr;
    };

    struct FEnumRegistration
    {
        const TCHAR* PackageName;
        const TCHAR* CppName;
        void (*Describe)(UEnum*);
        UEnum* Enum = nullptr;
    };

    COREUOBJECT_API UClass* GetClass(FClassRegistration& Registration);
    COREUOBJECT_API UScriptStruct* GetStruct(FStructRegistration& Registration);
    COREUOBJECT_API UEnum* GetEnum(FEnumRegistration& Registration);

    // Queues a record while its library loads, for ProcessNewlyLoadedUObjects.
    class COREUOBJECT_API FQueuedRegistration
    {
    public:
        explicit FQueuedRegistration(FClassRegistration& Registration);
        explicit FQueuedRegistration(FStructRegistration& Registration);
        explicit FQueuedRegistration(FEnumRegistration& Registration);
    };
}
