/*
 * Builds a character from a capsule, which is its root, and a movement component that drives it;
 * the capsule is created first because the other steps point at it.
 */
#include "GameFramework/Character.h"

#include "Components/CapsuleComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

ACharacter::ACharacter(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(TEXT("CollisionCylinder"));
    CapsuleComponent->SetCapsuleSize(34.f, 88.f);
    RootComponent = CapsuleComponent.Get();
    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(TEXT("CharMoveComp"));
    CharacterMovement->SetUpdatedComponent(CapsuleComponent);
}
