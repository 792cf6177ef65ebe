#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MovementComponent.generated.h"

class USceneComponent;
struct FHitResult;

// Moves one scene component of its owner, by default the owner's root, and keeps the velocity it moves with.
// A sweeping move stops at the first registered box in the way (UBoxComponent), with the updated component's
// capsule as the moving shape (a point for other components); nothing else blocks.
UCLASS(Abstract)
class ENGINE_API UMovementComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    UMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    virtual float GetMaxSpeed() const;

    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
    {
        UpdatedComponent = NewUpdatedComponent;
    }

    // Moves by Delta and turns to NewRotation. A sweep that hits stops a little short of the box and reports it
    // in OutHit; without a hit OutHit has no blocking hit. False without an updated component.
    bool SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult& OutHit,
                                  ETeleportType Teleport = ETeleportType::None);

    // After a move stopped by a hit, moves the part Time (0 to 1) of Delta along the hit surface instead.
    // Returns how much of that part was moved; Hit becomes the result of the sliding move.
    virtual float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
                                    bool bHandleImpact = false);

    UPROPERTY()
    TObjectPtr<USceneComponent> UpdatedComponent;

    UPROPERTY()
    FVector Velocity = FVector::ZeroVector;

protected:
    virtual void OnRegister() override;
};
