/*
 * Moves the updated component, stopping it short of boxes when a sweep is asked for, and slides
 * the rest of a blocked move along the surface. The slide is a swept move of its own, so a second
 * box can stop it as well.
 */
#include "GameFramework/MovementComponent.h"

#include "CapsuleSweep.h"
#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
    // A stopped move ends this far short of the box, so the next move does not start touching it.
    constexpr double SkinDistance = 0.1;
} // namespace

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

float UMovementComponent::GetMaxSpeed() const
{
    return 0.f;
}

// The result only tells whether there was a component to move. A blocked move returns true too, so
// callers must look at OutHit.
bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
                                                  FHitResult& OutHit, ETeleportType)
{
    OutHit = FHitResult(1.f);
    if (UpdatedComponent == nullptr)
    {
        return false;
    }
    const FVector Start = UpdatedComponent->GetComponentLocation();
    FVector Applied = Delta;
    const UWorld* World = GetWorld();
    if (bSweep && World != nullptr && !Delta.IsZero())
    {
        const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(UpdatedComponent);
        // A component that is no capsule is swept as a single point at its location.
        const float Radius = Capsule != nullptr ? Capsule->GetScaledCapsuleRadius() : 0.f;
        const float HalfHeight = Capsule != nullptr ? Capsule->GetScaledCapsuleHalfHeight() : 0.f;
        if (FCapsuleSweep::Sweep(*World, GetOwner(), Start, Start + Delta, Radius, HalfHeight, OutHit))
        {
            // With a move of length 10 and a hit at 0.5, the factor is 0.5 - 0.1 / 10 = 0.49, so
            // it ends after 4.9. The lower bound of 0 keeps a hit nearer than the skin from
            // pushing the component backwards.
            Applied = Delta * FMath::Max(0.0, double(OutHit.Time) - SkinDistance / Delta.Size());
        }
    }
    UpdatedComponent->SetWorldLocation(Start + Applied);
    UpdatedComponent->SetWorldRotation(NewRotation);
    return true;
}

float UMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
                                            bool)
{
    if (UpdatedComponent == nullptr)
    {
        return 0.f;
    }
    // Takes out the part that runs into the surface: Delta (10, 5, 0) against Normal (-1, 0, 0)
    // leaves (0, 5, 0), and a Time of 0.6 makes it (0, 3, 0). It must be worked out before the
    // move below, since Normal may refer to a field of Hit, which that move overwrites.
    const FVector SlideDelta = (Delta - Normal * (Delta | Normal)) * double(Time);
    if (SlideDelta.IsNearlyZero())
    {
        return 0.f;
    }
    SafeMoveUpdatedComponent(SlideDelta, UpdatedComponent->GetComponentQuat(), true, Hit);
    // Given as a share of the whole move: with 0.6 left and a slide blocked halfway, the result is
    // 0.3.
    return Hit.bBlockingHit ? Time * Hit.Time : Time;
}

void UMovementComponent::OnRegister()
{
    Super::OnRegister();
    // A component chosen earlier, as ACharacter does in its constructor, is kept.
    if (UpdatedComponent == nullptr && GetOwner() != nullptr)
    {
        UpdatedComponent = GetOwner()->GetRootComponent();
    }
}
