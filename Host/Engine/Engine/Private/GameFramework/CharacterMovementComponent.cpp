/*
 * Moves a character from horizontal input: each tick turns the gathered input into a velocity,
 * sweeps the updated component along it and slides once along whatever blocked the way. Velocity
 * carries over between ticks and is rebuilt from the distance covered, so the next braking or
 * steering starts from the real speed.
 */
#include "GameFramework/CharacterMovementComponent.h"

#include "Components/SceneComponent.h"
#include "Engine/HitResult.h"

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    return MaxWalkSpeed;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Consumed before the early return, so input from a tick that cannot move does not pile up for
    // a later one.
    FVector InputVector = ConsumeInputVector();
    // Written as a negation so that a DeltaTime that is no number also returns here; the division
    // at the end needs a positive one.
    if (UpdatedComponent == nullptr || !(DeltaTime > 0.f))
    {
        return;
    }
    InputVector.Z = 0.0;
    UpdateWalkingVelocity(InputVector.GetClampedToMaxSize(1.0), DeltaTime);

    const FVector OldLocation = UpdatedComponent->GetComponentLocation();
    const FVector Delta = Velocity * double(DeltaTime);
    if (!Delta.IsNearlyZero())
    {
        FHitResult Hit;
        SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
        if (Hit.IsValidBlockingHit())
        {
            // The share of the move still left is passed on: a hit at 0.4 leaves 0.6 for the
            // slide.
            SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit);
        }
    }
    // What the character really moved: a wall in the way takes the speed away.
    Velocity = (UpdatedComponent->GetComponentLocation() - OldLocation) / double(DeltaTime);
}

void UCharacterMovementComponent::UpdateWalkingVelocity(const FVector& InputVector, float DeltaTime)
{
    const double Speed = Velocity.Size();
    if (InputVector.IsNearlyZero())
    {
        // At speed 500 with deceleration 2000, friction 8 and a DeltaTime of 0.01, Braking is
        // (2000 + 4000) * 0.01 = 60, leaving 440. Stopping once Braking reaches Speed avoids both
        // a reversal and a division by zero.
        const double Braking = (double(BrakingDecelerationWalking) + double(GroundFriction) * Speed) * DeltaTime;
        Velocity = Speed > Braking ? Velocity * ((Speed - Braking) / Speed) : FVector::ZeroVector;
        return;
    }
    const FVector Direction = InputVector.GetSafeNormal();
    // The share of the old velocity that is turned towards the input. The cap at 1 keeps a long
    // frame from swinging past the wanted direction.
    const double Turn = FMath::Min(double(DeltaTime) * double(GroundFriction), 1.0);
    Velocity = Velocity - (Velocity - Direction * Speed) * Turn;
    Velocity += InputVector * (double(MaxAcceleration) * DeltaTime);
    // A maximum speed below zero or no number at all lets the character stand.
    const double MaxSpeed = FMath::IsFinite(GetMaxSpeed()) ? FMath::Max(double(GetMaxSpeed()), 0.0) : 0.0;
    // The limit follows the input's length, so a half push reaches half the maximum speed.
    Velocity = Velocity.GetClampedToMaxSize(MaxSpeed * InputVector.Size());
}
