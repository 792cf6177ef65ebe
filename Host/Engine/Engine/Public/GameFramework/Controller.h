#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Controller.generated.h"

class APawn;

// Controls a pawn and holds the rotation it aims with.
UCLASS()
class ENGINE_API AController : public AActor
{
    GENERATED_BODY()

public:
    // Unpossesses the current pawn first; a pawn held by another controller leaves it.
    virtual void Possess(APawn* InPawn);
    virtual void UnPossess();

    APawn* GetPawn() const
    {
        return Pawn;
    }
    template <class T>
    T* GetPawn() const
    {
        return Cast<T>(Pawn);
    }

    virtual FRotator GetControlRotation() const
    {
        return ControlRotation;
    }
    virtual void SetControlRotation(const FRotator& NewRotation)
    {
        ControlRotation = NewRotation;
    }

    virtual bool IsLocalController() const;
    bool IsLocalPlayerController() const;
    bool IsPlayerController() const;

protected:
    virtual void PostInitializeComponents() override;
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    virtual void Destroyed() override;

    UPROPERTY()
    TObjectPtr<APawn> Pawn;

    UPROPERTY()
    FRotator ControlRotation = FRotator::ZeroRotator;
};
