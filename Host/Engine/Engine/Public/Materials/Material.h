/*
 * Makes the abstract material interface instantiable, adding no members of its own.
 */
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

UCLASS()
class ENGINE_API UMaterial : public UMaterialInterface
{
    GENERATED_BODY()
};
