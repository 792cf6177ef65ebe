#pragma once

// UPackage: the outermost object of a path. Reflected types live in "/Script/<Module>", objects made without an
// outer in "/Engine/Transient", content stand-ins in packages of their own.

#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
    DECLARE_INTRINSIC_CLASS(UPackage, UObject)
};
