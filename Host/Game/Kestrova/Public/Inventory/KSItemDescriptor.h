#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "KSItemDescriptor.generated.h"

// A kind of item; content makes one class per item, and the class is the item's identity.
UCLASS(Abstract, Blueprintable)
class KESTROVA_API UKSItemDescriptor : public UObject
{
    GENERATED_BODY()
};
