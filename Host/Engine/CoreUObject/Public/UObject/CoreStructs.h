#pragma once

// Core value types registered by hand as structs of "/Script/CoreUObject" ("Vector", "Rotator", "Guid", ...), so
// that properties of these types are struct properties with reflected fields like any USTRUCT's.

#include "CoreMinimal.h"
#include "Math/Box.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/Transform.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Timespan.h"
#include "UObject/Class.h"

#define UE_DECLARE_BASE_STRUCTURE(Type)                                                                      \
    template <>                                                                                             \
    struct TBaseStructure<Type>                                                                             \
    {                                                                                                       \
        COREUOBJECT_API static UScriptStruct* Get();                                                        \
    };

UE_DECLARE_BASE_STRUCTURE(FVector)
UE_DECLARE_BASE_STRUCTURE(FVector2D)
UE_DECLARE_BASE_STRUCTURE(FRotator)
UE_DECLARE_BASE_STRUCTURE(FQuat)
UE_DECLARE_BASE_STRUCTURE(FTransform)
UE_DECLARE_BASE_STRUCTURE(FBox)
UE_DECLARE_BASE_STRUCTURE(FIntPoint)
UE_DECLARE_BASE_STRUCTURE(FIntVector)
UE_DECLARE_BASE_STRUCTURE(FLinearColor)
UE_DECLARE_BASE_STRUCTURE(FColor)
UE_DECLARE_BASE_STRUCTURE(FGuid)
UE_DECLARE_BASE_STRUCTURE(FDateTime)
UE_DECLARE_BASE_STRUCTURE(FTimespan)

#undef UE_DECLARE_BASE_STRUCTURE
