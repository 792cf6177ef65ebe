/*
 * Records a line on the component's world for debug drawing, and drops it when there is no world.
 */
#include "Components/LineBatchComponent.h"

#include "Engine/World.h"

void ULineBatchComponent::DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color,
                                   uint8 DepthPriority, float Thickness, float LifeTime, uint32 BatchID)
{
    const UWorld* World = GetWorld();
    if (World == nullptr)
    {
        return;
    }
    FDebugDrawRecord& Record = World->AddDebugDrawRecord();
    Record.Kind = EDebugDrawKind::Line;
    Record.Points = {Start, End};
    Record.Color = Color;
    // Persistence comes from the component, not from the call, so it is the same for lines drawn
    // through one batcher.
    Record.bPersistent = bIsPersistent;
    Record.LifeTime = LifeTime;
    Record.Thickness = Thickness;
    Record.DepthPriority = DepthPriority;
    Record.BatchId = BatchID;
}
