/*
 * Builds and resets hit records; a hit made from an actor and component is blocking, with one
 * point and one normal used for both the shape and the impact.
 */
#include "Engine/HitResult.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

FHitResult::FHitResult(AActor* InActor, UPrimitiveComponent* InComponent, const FVector& HitLocation,
                       const FVector& HitNormal)
    : Location(HitLocation), ImpactPoint(HitLocation), Normal(HitNormal), ImpactNormal(HitNormal),
      bBlockingHit(true), Component(InComponent), Actor(InActor)
{
}

void FHitResult::Reset(float InTime, bool bPreserveTraceData)
{
    // Saved first, because the assignment below replaces the whole record, trace ends included.
    const FVector SavedTraceStart = TraceStart;
    const FVector SavedTraceEnd = TraceEnd;
    *this = FHitResult(InTime);
    if (bPreserveTraceData)
    {
        TraceStart = SavedTraceStart;
        TraceEnd = SavedTraceEnd;
    }
}

AActor* FHitResult::GetActor() const
{
    return Actor.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}

void FHitResult::SetActor(AActor* InActor)
{
    Actor = InActor;
}
