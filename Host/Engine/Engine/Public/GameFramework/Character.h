#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

class UCapsuleComponent;
class UCharacterMovementComponent;

// A pawn that walks: its capsule is its root and body, and its movement component walks it by the movement
// input it gathers.
UCLASS()
class ENGINE_API ACharacter : public APawn
{
    GENERATED_BODY()

public:
    ACharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    UCapsuleComponent* GetCapsuleComponent() const
    {
        return CapsuleComponent;
    }
    UCharacterMovementComponent* GetCharacterMovement() const
    {
        return CharacterMovement;
    }

private:
    UPROPERTY()
    TObjectPtr<UCapsuleComponent> CapsuleComponent;

    UPROPERTY()
    TObjectPtr<UCharacterMovementComponent> CharacterMovement;
};
