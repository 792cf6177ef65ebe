/*
 * Pairs a controller with at most one pawn, keeps both ends of that link in step and enters the
 * controller in its world's list. Possess breaks the old links on both sides before it sets the
 * new one.
 */
#include "GameFramework/Controller.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

void AController::Possess(APawn* InPawn)
{
    if (InPawn == Pawn)
    {
        return;
    }
    UnPossess();
    if (InPawn == nullptr)
    {
        return;
    }
    if (AController* PreviousController = InPawn->GetController())
    {
        // This has to come before the new link is set, because it ends in the pawn's UnPossessed,
        // which would clear the new Controller as well.
        PreviousController->UnPossess();
    }
    Pawn = InPawn;
    InPawn->PossessedBy(this);
}

void AController::UnPossess()
{
    APawn* PreviousPawn = Pawn;
    // Cleared before the pawn is told, so code reached from UnPossessed already finds this
    // controller without a pawn.
    Pawn = nullptr;
    if (PreviousPawn != nullptr)
    {
        PreviousPawn->UnPossessed();
    }
}

bool AController::IsLocalController() const
{
    // Without a player, a controller is local to the world that owns it (an AI on the server).
    return HasAuthority();
}

bool AController::IsLocalPlayerController() const
{
    return IsPlayerController() && IsLocalController();
}

bool AController::IsPlayerController() const
{
    return IsA(APlayerController::StaticClass());
}

void AController::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    if (UWorld* World = GetWorld())
    {
        World->AddController(this);
    }
}

void AController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (UWorld* World = GetWorld())
    {
        World->RemoveController(this);
    }
    Super::EndPlay(EndPlayReason);
}

void AController::Destroyed()
{
    // Releases the pawn so that it does not go on pointing at a destroyed controller.
    UnPossess();
    if (UWorld* World = GetWorld())
    {
        World->RemoveController(this);
    }
    Super::Destroyed();
}
