#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialInterface.generated.h"

// What a mesh slot is drawn with. Content supplies the materials; here they are objects to pass around.
UCLASS(Abstract)
class ENGINE_API UMaterialInterface : public UObject
{
    GENERATED_BODY()
};
