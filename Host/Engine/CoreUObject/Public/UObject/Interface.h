#pragma once

// UInterface: the reflected side of a native interface. UINTERFACE() declares U<Name> deriving from it; the
// native side is the I<Name> class beside it, whose GENERATED_BODY declares an Execute_<Event>(UObject*, ...)
// for each event: callers use those, which run the script override of the object's class when it has one, and
// the native _Implementation otherwise.

#include "UObject/Object.h"
#include "UObject/ScriptInterface.h"

class COREUOBJECT_API UInterface : public UObject
{
    DECLARE_INTRINSIC_CLASS(UInterface, UObject)
};
