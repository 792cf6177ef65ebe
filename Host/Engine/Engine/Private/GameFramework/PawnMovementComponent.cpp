/*
 * Hands the pawn's gathered input to movement code and clears it on the pawn; an owner that is no
 * pawn yields zero.
 */
#include "GameFramework/PawnMovementComponent.h"

#include "GameFramework/Pawn.h"

APawn* UPawnMovementComponent::GetPawnOwner() const
{
    return Cast<APawn>(GetOwner());
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
    APawn* PawnOwner = GetPawnOwner();
    return PawnOwner != nullptr ? PawnOwner->ConsumeMovementInputVector() : FVector::ZeroVector;
}
