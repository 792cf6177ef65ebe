/*
 * Supplies the static mesh behind a mesh component and overrides the material hooks that serve
 * slots without an override material.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "StaticMeshComponent.generated.h"

class UStaticMesh;

UCLASS()
class ENGINE_API UStaticMeshComponent : public UMeshComponent
{
    GENERATED_BODY()

public:
    // True when the mesh changed.
    virtual bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const
    {
        return StaticMesh;
    }

protected:
    virtual UMaterialInterface* GetMeshMaterial(int32 ElementIndex) const override;
    virtual int32 GetNumMeshMaterials() const override;

private:
    // UPROPERTY makes the reference visible to the garbage collector.
    UPROPERTY()
    TObjectPtr<UStaticMesh> StaticMesh;
};
