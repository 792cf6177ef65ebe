#include "GameFramework/Pawn.h"

#include "GameFramework/Controller.h"

bool APawn::IsLocallyControlled() const
{
    return Controller != nullptr && Controller->IsLocalController();
}

bool APawn::IsPlayerControlled() const
{
    return Controller != nullptr && Controller->IsPlayerController();
}

FRotator APawn::GetControlRotation() const
{
    return Controller != nullptr ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

void APawn::PossessedBy(AController* NewController)
{
    Controller = NewController;
}

void APawn::UnPossessed()
{
    Controller = nullptr;
}

UNetConnection* APawn::GetNetConnection() const
{
    return Controller != nullptr ? Controller->GetNetConnection() : Super::GetNetConnection();
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool)
{
    ControlInputVector += WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
    LastControlInputVector = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return LastControlInputVector;
}
