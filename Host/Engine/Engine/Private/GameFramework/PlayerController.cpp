/*
 * Joins a controller to its player, which may be a local player or a network connection, and runs
 * input for local ones. SetPlayer and Possess can come in either order: whichever completes the
 * pair of local player and pawn has the pawn create its input component. From then on Tick leads
 * through PlayerTick to ProcessPlayerInput, which passes that component to PlayerInput.
 */
#include "GameFramework/PlayerController.h"

#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Components/InputComponent.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

bool APlayerController::IsLocalController() const
{
    // The kind of player decides here, not authority: on a server, a controller whose player is a
    // network connection is not local.
    return Player != nullptr && Player->IsA(ULocalPlayer::StaticClass());
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
    return Cast<ULocalPlayer>(Player);
}

UNetConnection* APlayerController::GetNetConnection() const
{
    if (NetConnection != nullptr)
    {
        return NetConnection;
    }
    // A client's own controller talks to the server through its world's server connection.
    const UWorld* World = GetWorld();
    if (World != nullptr && World->GetNetMode() == NM_Client && World->GetNetDriver() != nullptr &&
        IsLocalController())
    {
        return World->GetNetDriver()->ServerConnection;
    }
    return nullptr;
}

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
    // The old player's link is cleared only if it still points here, since another controller may
    // have taken that player over.
    if (Player != nullptr && Player != InPlayer && Player->PlayerController == this)
    {
        Player->PlayerController = nullptr;
    }
    Player = InPlayer;
    // The cast gives null for a local player or none, so a connection from an earlier player is
    // dropped too.
    NetConnection = Cast<UNetConnection>(InPlayer);
    if (InPlayer != nullptr)
    {
        InPlayer->PlayerController = this;
    }
    if (NetConnection != nullptr)
    {
        NetConnection->OwningActor = this;
    }
    if (IsLocalController())
    {
        InitInputSystem();
        // A pawn possessed before the player arrived was skipped by Possess, as the controller was
        // not local yet.
        if (Pawn != nullptr)
        {
            Pawn->PawnClientRestart();
        }
    }
}

void APlayerController::Possess(APawn* InPawn)
{
    Super::Possess(InPawn);
    // Pawn is read after the base call, which may have changed or cleared it. Possessing the same
    // pawn again is harmless, as PawnClientRestart keeps an existing input component.
    if (Pawn != nullptr && IsLocalController())
    {
        Pawn->PawnClientRestart();
    }
}

void APlayerController::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (IsLocalController())
    {
        PlayerTick(DeltaSeconds);
    }
}

void APlayerController::InitInputSystem()
{
    // Created once and kept when SetPlayer is called again.
    if (PlayerInput == nullptr)
    {
        PlayerInput = NewObject<UPlayerInput>(this, UInputSettings::GetDefaultPlayerInputClass().Get());
    }
}

void APlayerController::PlayerTick(float DeltaTime)
{
    ProcessPlayerInput(DeltaTime, false);
}

void APlayerController::ProcessPlayerInput(float DeltaTime, bool bGamePaused)
{
    if (PlayerInput == nullptr)
    {
        return;
    }
    TArray<UInputComponent*> InputStack;
    // Without a pawn or its input component the stack stays empty, but PlayerInput still gets its
    // call for the tick.
    if (Pawn != nullptr && Pawn->InputComponent != nullptr)
    {
        InputStack.Add(Pawn->InputComponent);
    }
    PlayerInput->ProcessInputStack(InputStack, DeltaTime, bGamePaused);
}
