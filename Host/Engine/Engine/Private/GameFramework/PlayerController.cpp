#include "GameFramework/PlayerController.h"

#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"

bool APlayerController::IsLocalController() const
{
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
    if (Player != nullptr && Player != InPlayer && Player->PlayerController == this)
    {
        Player->PlayerController = nullptr;
    }
    Player = InPlayer;
    NetConnection = Cast<UNetConnection>(InPlayer);
    if (InPlayer != nullptr)
    {
        InPlayer->PlayerController = this;
    }
    if (NetConnection != nullptr)
    {
        NetConnection->OwningActor = this;
    }
}
