#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "LineBatchComponent.generated.h"

// A world's batch of debug lines. Each line drawn is recorded in the world's debug draw records, marked
// persistent when this is one of the world's persistent batchers.
UCLASS()
class ENGINE_API ULineBatchComponent : public UPrimitiveComponent
{
    GENERATED_BODY()

public:
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color, uint8 DepthPriority,
                  float Thickness = 0.f, float LifeTime = 0.f, uint32 BatchID = INDEX_NONE);

    // Host API, set by the world that owns the batcher.
    bool bIsPersistent = false;
};
