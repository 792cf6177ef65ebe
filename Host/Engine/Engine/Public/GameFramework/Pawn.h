#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pawn.generated.h"

class AController;

// An actor a controller can possess.
UCLASS()
class ENGINE_API APawn : public AActor
{
    GENERATED_BODY()

public:
    AController* GetController() const
    {
        return Controller;
    }
    template <class T>
    T* GetController() const
    {
        return Cast<T>(Controller);
    }

    // Controlled by a local controller: a player on this machine, or an AI of the world that owns the pawn.
    virtual bool IsLocallyControlled() const;
    bool IsPlayerControlled() const;
    // The controller's, or zero without one.
    virtual FRotator GetControlRotation() const;

    virtual void PossessedBy(AController* NewController);
    virtual void UnPossessed();

    virtual UNetConnection* GetNetConnection() const override;

    // Accumulates until consumed, as a movement component would each tick.
    virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
    FVector GetPendingMovementInputVector() const
    {
        return ControlInputVector;
    }
    FVector GetLastMovementInputVector() const
    {
        return LastControlInputVector;
    }
    FVector ConsumeMovementInputVector();

    // A pawn that a local player controller possesses gets its input component, of the project's class, here
    // and sets it up once; it loses it again when unpossessed.
    virtual void PawnClientRestart();
    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent);
    void DestroyPlayerInputComponent();

    UPROPERTY()
    TObjectPtr<AController> Controller;

protected:
    virtual UInputComponent* CreatePlayerInputComponent();

private:
    FVector ControlInputVector = FVector::ZeroVector;
    FVector LastControlInputVector = FVector::ZeroVector;
};
