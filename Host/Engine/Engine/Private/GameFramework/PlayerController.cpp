#include "GameFramework/PlayerController.h"

#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"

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
    return NetConnection;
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
