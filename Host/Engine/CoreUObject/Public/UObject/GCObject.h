#pragma once

// A plain (non-object) holder of object references that the garbage collector should see: it counts as a root
// and reports its references while it exists. Game thread only.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/GarbageCollection.h"

class COREUOBJECT_API FGCObject
{
public:
    FGCObject();
    FGCObject(const FGCObject&);
    FGCObject& operator=(const FGCObject&) = default;
    virtual ~FGCObject();

    virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
    // Names the holder in diagnostics.
    virtual FString GetReferencerName() const = 0;
};
