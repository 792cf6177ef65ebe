#pragma once

// The living FGCObjects, for the collector to ask for their references.

#include "Templates/Function.h"
#include "UObject/GCObject.h"

namespace UE::CoreUObject::Private
{
    void ForEachGCObject(TFunctionRef<void(FGCObject&)> Visit);
}
