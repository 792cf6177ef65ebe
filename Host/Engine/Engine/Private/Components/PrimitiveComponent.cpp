/*
 * Supplies the defaults for primitives without materials: no slots, null, and ignored assignments.
 */
#include "Components/PrimitiveComponent.h"

int32 UPrimitiveComponent::GetNumMaterials() const
{
    return 0;
}

UMaterialInterface* UPrimitiveComponent::GetMaterial(int32) const
{
    return nullptr;
}

void UPrimitiveComponent::SetMaterial(int32, UMaterialInterface*)
{
}
