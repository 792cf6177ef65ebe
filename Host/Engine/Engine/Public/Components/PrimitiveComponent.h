#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "PrimitiveComponent.generated.h"

class UMaterialInterface;

// A scene component that would be drawn. It has no material slots of its own; mesh components add them.
UCLASS(Abstract)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
    GENERATED_BODY()

public:
    virtual int32 GetNumMaterials() const;
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);

    void SetCollisionEnabled(ECollisionEnabled::Type NewType)
    {
        CollisionEnabled = NewType;
    }
    ECollisionEnabled::Type GetCollisionEnabled() const
    {
        return CollisionEnabled;
    }

private:
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
};
