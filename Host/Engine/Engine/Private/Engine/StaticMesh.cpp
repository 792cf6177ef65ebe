/*
 * Stores the mesh's material list, which is replaced as a whole and read by index; an index out of
 * range gives null.
 */
#include "Engine/StaticMesh.h"

#include "Materials/MaterialInterface.h"

UMaterialInterface* UStaticMesh::GetMaterial(int32 MaterialIndex) const
{
    return Materials.IsValidIndex(MaterialIndex) ? Materials[MaterialIndex].Get() : nullptr;
}

void UStaticMesh::SetMaterials(const TArray<UMaterialInterface*>& InMaterials)
{
    Materials.Reset();
    for (UMaterialInterface* Material : InMaterials)
    {
        // Null materials are kept, so indexes match the input array.
        Materials.Add(Material);
    }
}
