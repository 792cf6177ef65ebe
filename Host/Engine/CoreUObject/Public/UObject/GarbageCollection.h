#pragma once

// Garbage collection. The rule, as CollectGarbage applies it:
//
// - Roots: the root set, class default objects, packages, the reflected types themselves (classes, structs,
//   enumerations, functions), objects that have any of the caller's keep flags, and what every FGCObject reports.
// - An object keeps alive its outer and every object its reflected properties refer to (object pointers, also
//   inside arrays, maps, sets and nested structs) and what its class's AddReferencedObjects reports.
// - Objects marked as garbage are destroyed whoever refers to them, and so is everything inside them (their
//   inner objects, whose outer would otherwise dangle). Reflected references to them, and what
//   AddReferencedObjects hands in by reference, are cleared to null.
// - Everything else that no root reaches is destroyed: BeginDestroy for all of them first, then FinishDestroy,
//   then the destructor. Weak pointers to them read null from then on.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogMacros.h"
#include "UObject/ObjectMacros.h"

class FProperty;
template <typename T>
class TObjectPtr;

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogGarbage, Log, All);

class COREUOBJECT_API FReferenceCollector
{
public:
    virtual ~FReferenceCollector() = default;

    // May set the reference to null (the object is being destroyed); never to anything else.
    virtual void HandleObjectReference(UObject*& Object, const UObject* ReferencingObject,
                                       const FProperty* ReferencingProperty) = 0;

    template <typename T>
    void AddReferencedObject(T*& Object, const UObject* ReferencingObject = nullptr,
                             const FProperty* ReferencingProperty = nullptr)
    {
        UObject* Reference = const_cast<UObject*>(static_cast<const UObject*>(Object));
        HandleObjectReference(Reference, ReferencingObject, ReferencingProperty);
        if (Reference == nullptr)
        {
            Object = nullptr;
        }
    }

    template <typename T>
    void AddReferencedObject(TObjectPtr<T>& Object, const UObject* ReferencingObject = nullptr,
                             const FProperty* ReferencingProperty = nullptr)
    {
        T* Raw = Object.Get();
        AddReferencedObject(Raw, ReferencingObject, ReferencingProperty);
        if (Raw == nullptr)
        {
            Object = nullptr;
        }
    }

    template <typename ElementType>
    void AddReferencedObjects(TArray<ElementType>& Objects, const UObject* ReferencingObject = nullptr,
                              const FProperty* ReferencingProperty = nullptr)
    {
        for (ElementType& Object : Objects)
        {
            AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
        }
    }
};

// Destroys what the rule above says. KeepFlags: objects with any of them count as roots. Every collection purges
// fully; the second parameter is the engine's.
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
