/*
 * Resolves materials by slot, with an override set on the component winning over the mesh's own
 * material, which subclasses supply through GetMeshMaterial and GetNumMeshMaterials.
 */
#include "Components/MeshComponent.h"

#include "Materials/MaterialInterface.h"

int32 UMeshComponent::GetNumMaterials() const
{
    return FMath::Max(OverrideMaterials.Num(), GetNumMeshMaterials());
}

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
    if (OverrideMaterials.IsValidIndex(ElementIndex) && OverrideMaterials[ElementIndex] != nullptr)
    {
        return OverrideMaterials[ElementIndex];
    }
    return GetMeshMaterial(ElementIndex);
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    if (ElementIndex < 0)
    {
        return;
    }
    if (OverrideMaterials.Num() <= ElementIndex)
    {
        // Slots added in between stay null, and GetMaterial treats null as no override, so they
        // still show the mesh's material.
        OverrideMaterials.SetNum(ElementIndex + 1);
    }
    OverrideMaterials[ElementIndex] = Material;
}

UMaterialInterface* UMeshComponent::GetMeshMaterial(int32) const
{
    return nullptr;
}

int32 UMeshComponent::GetNumMeshMaterials() const
{
    return 0;
}
