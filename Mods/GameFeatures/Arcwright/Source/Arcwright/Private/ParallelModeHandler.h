#pragma once

#include "CoreMinimal.h"
#include "CurvedRowModeHandler.h"

#include "ParallelModeHandler.generated.h"

// The Parallel sub-mode: the Zoop row and NumParallelZoops side rows beside it, SeparationDistance apart, on the
// side the rotation angle's sign picks.
UCLASS()
class ARCWRIGHT_API UParallelModeHandler : public UCurvedRowModeHandler
{
    GENERATED_BODY()

protected:
    virtual bool RebuildPreview(int32 Count) override;
    // The preview holds the side copies too, so it cannot tell the count.
    virtual int32 ReadCountAfterRowChange(int32 Count) const override { return Count; }
    virtual const TArray<FTransform>& GetPieceTransforms() const override { return ParallelTransforms; }
    virtual void RecalculateCurvedTransforms() override;
    virtual void EmptyRows() override;
    virtual bool UpdateForChangedParameters() override;
    virtual void ApplySnapOffset(FTransform& Transform, EHologramZoopDirections Direction) const override;

private:
    // Side copy number Index of T.
    FTransform GetParallelTransform(const FTransform& T, int32 Index) const;
    // The live row count; none below one, and no more than a frame can show and build, which is logged once
    // each time the count is set beyond it.
    int32 GetNumSideRows();
    void AddPreviewInstance(const FTransform& Local);

    // The hologram's side copies 1 to N, then each main piece followed by its side copies 1 to N: the order of
    // the preview instances.
    TArray<FTransform> ParallelTransforms;
    // The row count beyond the bound that was last logged; 0 while the count is within it.
    int32 SideRowsBoundLoggedFor = 0;
};
