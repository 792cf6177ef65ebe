/*
 * Links a pawn to its controller, gathers movement input until the movement component takes it,
 * and owns the input component for a local player. The controller's Possess and UnPossess set and
 * clear the link through PossessedBy and UnPossessed. Questions about control go to the
 * controller, with a plain fallback when there is none.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"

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
    // The input component goes with the controller, so the next local player gets a fresh one with
    // its own bindings.
    DestroyPlayerInputComponent();
}

UNetConnection* APawn::GetNetConnection() const
{
    return Controller != nullptr ? Controller->GetNetConnection() : Super::GetNetConnection();
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool)
{
    // Calls add up until the input is consumed, and nothing is clamped here: forward and right at
    // 1 each give a length of about 1.41.
    ControlInputVector += WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
    // The last input stays readable after the sum is cleared. Consuming twice without new input
    // sets both to zero.
    LastControlInputVector = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return LastControlInputVector;
}

void APawn::PawnClientRestart()
{
    const APlayerController* PlayerController = Cast<APlayerController>(Controller);
    // This can be reached from both SetPlayer and Possess, so an existing component is kept and
    // the bindings are not set up twice.
    if (InputComponent != nullptr || PlayerController == nullptr || !PlayerController->IsLocalController())
    {
        return;
    }
    InputComponent = CreatePlayerInputComponent();
    if (InputComponent != nullptr)
    {
        SetupPlayerInputComponent(InputComponent);
        InputComponent->RegisterComponent();
    }
}

void APawn::SetupPlayerInputComponent(UInputComponent*)
{
}

void APawn::DestroyPlayerInputComponent()
{
    if (InputComponent != nullptr)
    {
        InputComponent->DestroyComponent();
        InputComponent = nullptr;
    }
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
    return NewObject<UInputComponent>(this, UInputSettings::GetDefaultInputComponentClass().Get());
}
