#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Math/BoxSphereBounds.h"
#include "StaticMesh.generated.h"

class UMaterialInterface;

// Mesh content. There is no geometry here: the host (or a test) sets the bounds and materials that content
// would have.
UCLASS()
class ENGINE_API UStaticMesh : public UObject
{
    GENERATED_BODY()

public:
    FBoxSphereBounds GetBounds() const
    {
        return Bounds;
    }
    FBox GetBoundingBox() const
    {
        return Bounds.GetBox();
    }
    UMaterialInterface* GetMaterial(int32 MaterialIndex) const;
    int32 GetNumMaterials() const
    {
        return Materials.Num();
    }

    // Host API.
    void SetBounds(const FBoxSphereBounds& InBounds)
    {
        Bounds = InBounds;
    }
    void SetMaterials(const TArray<UMaterialInterface*>& InMaterials);

private:
    FBoxSphereBounds Bounds;

    UPROPERTY()
    TArray<TObjectPtr<UMaterialInterface>> Materials;
};
