/*
 * Stores the transforms of a component's mesh instances, held in component space. Callers may pass
 * or ask for world transforms; ToComponentSpace converts on the way in and GetInstanceTransform
 * converts back on the way out. Instances are named by their position in the array, so a removal
 * renumbers those behind it. Since the stored values are relative, moving the component moves its
 * instances without touching the array.
 */
#include "Components/InstancedStaticMeshComponent.h"

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform, bool bWorldSpace)
{
    FInstancedStaticMeshInstanceData Instance;
    Instance.Transform = ToComponentSpace(InstanceTransform, bWorldSpace);
    return PerInstanceSMData.Add(Instance);
}

TArray<int32> UInstancedStaticMeshComponent::AddInstances(const TArray<FTransform>& InstanceTransforms,
                                                          bool bShouldReturnIndices, bool bWorldSpace, bool)
{
    TArray<int32> NewIndices;
    for (const FTransform& InstanceTransform : InstanceTransforms)
    {
        // Indices follow the input order; when the caller doesn't ask for them, the returned array
        // stays empty.
        const int32 Index = AddInstance(InstanceTransform, bWorldSpace);
        if (bShouldReturnIndices)
        {
            NewIndices.Add(Index);
        }
    }
    return NewIndices;
}

bool UInstancedStaticMeshComponent::GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform,
                                                         bool bWorldSpace) const
{
    if (!PerInstanceSMData.IsValidIndex(InstanceIndex))
    {
        // OutInstanceTransform is left untouched when the index is invalid.
        return false;
    }
    const FTransform& Local = PerInstanceSMData[InstanceIndex].Transform;
    OutInstanceTransform = bWorldSpace ? Local * GetComponentTransform() : Local;
    return true;
}

bool UInstancedStaticMeshComponent::UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewInstanceTransform,
                                                            bool bWorldSpace, bool, bool)
{
    if (!PerInstanceSMData.IsValidIndex(InstanceIndex))
    {
        return false;
    }
    PerInstanceSMData[InstanceIndex].Transform = ToComponentSpace(NewInstanceTransform, bWorldSpace);
    return true;
}

bool UInstancedStaticMeshComponent::BatchUpdateInstancesTransforms(int32 StartInstanceIndex,
                                                                   const TArray<FTransform>& NewInstancesTransforms,
                                                                   bool bWorldSpace, bool, bool)
{
    // The whole range is checked before the first write, so a batch that doesn't fit changes
    // nothing. With 5 instances, start 3 and 2 transforms fit (3 + 2 = 5), while 3 transforms are
    // refused.
    if (StartInstanceIndex < 0 || StartInstanceIndex + NewInstancesTransforms.Num() > PerInstanceSMData.Num())
    {
        return false;
    }
    for (int32 Offset = 0; Offset < NewInstancesTransforms.Num(); ++Offset)
    {
        PerInstanceSMData[StartInstanceIndex + Offset].Transform =
            ToComponentSpace(NewInstancesTransforms[Offset], bWorldSpace);
    }
    return true;
}

bool UInstancedStaticMeshComponent::RemoveInstance(int32 InstanceIndex)
{
    if (!PerInstanceSMData.IsValidIndex(InstanceIndex))
    {
        return false;
    }
    PerInstanceSMData.RemoveAt(InstanceIndex);
    return true;
}

bool UInstancedStaticMeshComponent::RemoveInstances(const TArray<int32>& InstancesToRemove)
{
    TArray<int32> Sorted;
    bool bAllValid = true;
    for (const int32 Index : InstancesToRemove)
    {
        if (PerInstanceSMData.IsValidIndex(Index))
        {
            // A repeated index is kept once. Removing it twice would also take out the instance
            // that had moved into its place.
            Sorted.AddUnique(Index);
        }
        else
        {
            // An invalid index makes the result false, but the valid ones are still removed.
            bAllValid = false;
        }
    }
    // Highest first, so earlier removals do not move the indices still to go.
    Sorted.Sort([](int32 A, int32 B) { return A > B; });
    for (const int32 Index : Sorted)
    {
        PerInstanceSMData.RemoveAt(Index);
    }
    return bAllValid;
}

void UInstancedStaticMeshComponent::ClearInstances()
{
    PerInstanceSMData.Empty();
}

FTransform UInstancedStaticMeshComponent::ToComponentSpace(const FTransform& Transform, bool bWorldSpace) const
{
    // This is the inverse of the product in GetInstanceTransform, so the two must change together.
    return bWorldSpace ? Transform.GetRelativeTransform(GetComponentTransform()) : Transform;
}
