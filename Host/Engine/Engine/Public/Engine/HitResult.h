#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class UPrimitiveComponent;

// What a trace or sweep met. The hit actor and component are held weakly: a result kept across frames reads
// null once they are gone.
struct ENGINE_API FHitResult
{
    int32 FaceIndex = INDEX_NONE;
    float Time = 1.f;
    float Distance = 0.f;
    FVector Location = FVector::ZeroVector;
    FVector ImpactPoint = FVector::ZeroVector;
    FVector Normal = FVector::ZeroVector;
    FVector ImpactNormal = FVector::ZeroVector;
    FVector TraceStart = FVector::ZeroVector;
    FVector TraceEnd = FVector::ZeroVector;
    float PenetrationDepth = 0.f;
    int32 MyItem = INDEX_NONE;
    int32 Item = INDEX_NONE;
    uint8 ElementIndex = 0;
    bool bBlockingHit = false;
    bool bStartPenetrating = false;
    FName BoneName;
    FName MyBoneName;
    TWeakObjectPtr<UPrimitiveComponent> Component;

    FHitResult() = default;
    explicit FHitResult(float InTime)
        : Time(InTime)
    {
    }
    FHitResult(AActor* InActor, UPrimitiveComponent* InComponent, const FVector& HitLocation, const FVector& HitNormal);

    // Back to no hit; the trace's ends are kept when asked.
    void Reset(float InTime = 1.f, bool bPreserveTraceData = true);

    AActor* GetActor() const;
    UPrimitiveComponent* GetComponent() const;
    void SetActor(AActor* InActor);

    bool IsValidBlockingHit() const
    {
        return bBlockingHit && !bStartPenetrating;
    }

private:
    TWeakObjectPtr<AActor> Actor;
};
