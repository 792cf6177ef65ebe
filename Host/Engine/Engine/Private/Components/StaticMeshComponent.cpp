/*
 * Supplies the mesh's own materials from the assigned static mesh, or null and zero slots without
 * one.
 */
#include "Components/StaticMeshComponent.h"

#include "Engine/StaticMesh.h"

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    // Assigning the current mesh again, null included, reports that nothing changed.
    if (NewMesh == StaticMesh)
    {
        return false;
    }
    StaticMesh = NewMesh;
    return true;
}

UMaterialInterface* UStaticMeshComponent::GetMeshMaterial(int32 ElementIndex) const
{
    return StaticMesh != nullptr ? StaticMesh->GetMaterial(ElementIndex) : nullptr;
}

int32 UStaticMeshComponent::GetNumMeshMaterials() const
{
    return StaticMesh != nullptr ? StaticMesh->GetNumMaterials() : 0;
}
