#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "MeshComponent.generated.h"

// Holds the materials set on the component; a slot without one shows the mesh's own material.
UCLASS(Abstract)
class ENGINE_API UMeshComponent : public UPrimitiveComponent
{
    GENERATED_BODY()

public:
    virtual int32 GetNumMaterials() const override;
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
    // A negative index is ignored; a slot beyond the mesh's is kept as well.
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material) override;

    UPROPERTY()
    TArray<TObjectPtr<UMaterialInterface>> OverrideMaterials;

protected:
    // The mesh's material at a slot, null without one.
    virtual UMaterialInterface* GetMeshMaterial(int32 ElementIndex) const;
    virtual int32 GetNumMeshMaterials() const;
};
