#pragma once

#include "CoreMinimal.h"
#include "Components/StaticMeshComponent.h"
#include "InstancedStaticMeshComponent.generated.h"

// One instance of the mesh, placed relative to the component.
struct FInstancedStaticMeshInstanceData
{
    FTransform Transform;
};

// Many copies of one mesh. Instances are held in component space, so they move with the component; the
// world-space forms convert through the component's transform at the time of the call. An instance index is
// its position in PerInstanceSMData: removing an instance moves every later one down by one.
UCLASS()
class ENGINE_API UInstancedStaticMeshComponent : public UStaticMeshComponent
{
    GENERATED_BODY()

public:
    // Returns the new instance's index.
    virtual int32 AddInstance(const FTransform& InstanceTransform, bool bWorldSpace = false);
    // Returns the new indices when asked for them, else an empty array.
    virtual TArray<int32> AddInstances(const TArray<FTransform>& InstanceTransforms, bool bShouldReturnIndices,
                                       bool bWorldSpace = false, bool bUpdateNavigation = true);

    int32 GetInstanceCount() const
    {
        return PerInstanceSMData.Num();
    }
    bool IsValidInstance(int32 InstanceIndex) const
    {
        return PerInstanceSMData.IsValidIndex(InstanceIndex);
    }
    // False (Out untouched) for an index that names no instance.
    bool GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform, bool bWorldSpace = false) const;

    // The render and physics flags are the engine's; nothing is rendered or simulated here.
    virtual bool UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewInstanceTransform,
                                         bool bWorldSpace = false, bool bMarkRenderStateDirty = false,
                                         bool bTeleport = false);
    // False, changing nothing, when the range runs past the last instance.
    virtual bool BatchUpdateInstancesTransforms(int32 StartInstanceIndex,
                                                const TArray<FTransform>& NewInstancesTransforms,
                                                bool bWorldSpace = false, bool bMarkRenderStateDirty = false,
                                                bool bTeleport = false);

    virtual bool RemoveInstance(int32 InstanceIndex);
    // Removes the named instances (duplicates and invalid indices ignored); false if any index was invalid.
    virtual bool RemoveInstances(const TArray<int32>& InstancesToRemove);
    virtual void ClearInstances();

    TArray<FInstancedStaticMeshInstanceData> PerInstanceSMData;

private:
    FTransform ToComponentSpace(const FTransform& Transform, bool bWorldSpace) const;
};
