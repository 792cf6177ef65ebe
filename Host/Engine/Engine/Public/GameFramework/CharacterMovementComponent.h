#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PawnMovementComponent.h"
#include "CharacterMovementComponent.generated.h"

// Walks its character over flat ground, every tick: the movement input (at most 1 long, horizontal) accelerates
// it towards the input's direction up to the maximum walking speed, without input it brakes to a stop, and the
// velocity is what it really moved that tick, so a character held by a wall stands still.
UCLASS()
class ENGINE_API UCharacterMovementComponent : public UPawnMovementComponent
{
    GENERATED_BODY()

public:
    UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // The maximum walking speed.
    virtual float GetMaxSpeed() const override;

    virtual void TickComponent(float DeltaTime, ELevelTick TickType,
                               FActorComponentTickFunction* ThisTickFunction) override;

    UPROPERTY()
    float MaxWalkSpeed = 600.f;

    UPROPERTY()
    float MaxAcceleration = 2048.f;

    UPROPERTY()
    float BrakingDecelerationWalking = 2048.f;

    // How quickly the velocity turns to the input's direction, and adds to braking.
    UPROPERTY()
    float GroundFriction = 8.f;

private:
    void UpdateWalkingVelocity(const FVector& InputVector, float DeltaTime);
};
