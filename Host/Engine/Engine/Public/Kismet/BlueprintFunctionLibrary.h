#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BlueprintFunctionLibrary.generated.h"

// A class of static script-callable functions; never instanced but for its default object.
UCLASS(Abstract)
class ENGINE_API UBlueprintFunctionLibrary : public UObject
{
    GENERATED_BODY()
};
