#pragma once

#include "CoreMinimal.h"
#include "CurvedRowModeHandler.h"

#include "ZoopModeHandler.generated.h"

// The Zoop sub-mode: one curved row, each piece turned by the rotation angle against the one before it.
UCLASS()
class ARCWRIGHT_API UZoopModeHandler : public UCurvedRowModeHandler
{
    GENERATED_BODY()

protected:
    virtual bool RebuildPreview(int32 Count) override;
    // The preview holds one instance a piece.
    virtual int32 ReadCountAfterRowChange(int32 Count) const override;
    virtual const TArray<FTransform>& GetPieceTransforms() const override { return CurvedTransforms; }

private:
    bool AddZoopToISM(int32 Index);
};
