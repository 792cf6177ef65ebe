/*
 * Holders enter a shared list when constructed and leave it when destroyed, and the collector
 * walks that list to ask them for references.
 */
#include "UObject/GCObject.h"

#include "UObject/GCObjectRegistry.h"

#include <algorithm>
#include <vector>

namespace
{
    // Never destroyed, so holders that are static objects themselves can unregister at any time.
    std::vector<FGCObject*>& Referencers()
    {
        static auto* All = new std::vector<FGCObject*>();
        return *All;
    }
}

FGCObject::FGCObject()
{
    Referencers().push_back(this);
}

FGCObject::FGCObject(const FGCObject&)
{
    // A copy is a holder at its own address, so it needs its own entry.
    Referencers().push_back(this);
}

FGCObject::~FGCObject()
{
    std::vector<FGCObject*>& All = Referencers();
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

void UE::CoreUObject::Private::ForEachGCObject(TFunctionRef<void(FGCObject&)> Visit)
{
    const std::vector<FGCObject*>& All = Referencers();
    // Going by index with the size read anew each time keeps the loop valid if Visit registers
    // another holder and the vector reallocates.
    for (size_t Index = 0; Index < All.size(); ++Index)
    {
        Visit(*All[Index]);
    }
}
