/*
 * Previews a single curved row by clearing the hologram's preview instances and adding one per
 * entry of CurvedTransforms, which must already be filled.
 */
#include "ZoopModeHandler.h"

#include "Arcwright_Helpers.h"
#include "ArcwrightLog.h"

bool UZoopModeHandler::RebuildPreview(int32 Count)
{
    Arcwright_Helpers::ClearAllZoopISMs(CachedHologram);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // A piece that fails is logged and skipped, and the rebuild still succeeds, so the count
        // is read back from the preview afterwards.
        if (!AddZoopToISM(Index))
        {
            ARCWRIGHT_LOG(Warning, "Failed to add zoop at index %d", Index);
        }
    }
    return true;
}

int32 UZoopModeHandler::ReadCountAfterRowChange(int32 Count) const
{
    (void)Count;
    return GetNumPreviewInstances();
}

bool UZoopModeHandler::AddZoopToISM(int32 Index)
{
    if (CachedISM == nullptr)
    {
        ARCWRIGHT_LOG(Error, "ISM is null.");
        return false;
    }
    if (!CurvedTransforms.IsValidIndex(Index))
    {
        ARCWRIGHT_LOG(Warning, "Index %d is out of range.", Index);
        return false;
    }
    const FTransform World = MakeISMTransform(CurvedTransforms[Index], CachedTransform, HoloParams);
    // One mesh taking the instance is enough for success.
    if (Arcwright_Helpers::AddZoopInstanceToAllISMs(CachedHologram, World) == 0)
    {
        ARCWRIGHT_LOG(Warning, "No zoop ISMs written for index %d.", Index);
        return false;
    }
    return true;
}
