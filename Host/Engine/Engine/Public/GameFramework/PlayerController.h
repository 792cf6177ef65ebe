#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "PlayerController.generated.h"

class ULocalPlayer;
class UNetConnection;
class UPlayer;

// A player's controller. It is local when its player is a local player of this machine; on a server, the
// controller of a remote client has that client's net connection as its player, and on a client the local
// controller's net connection is the world's connection to the server.
UCLASS()
class ENGINE_API APlayerController : public AController
{
    GENERATED_BODY()

public:
    virtual bool IsLocalController() const override;

    ULocalPlayer* GetLocalPlayer() const;
    virtual UNetConnection* GetNetConnection() const override;

    // Host API: gives the controller its player, and the player its controller.
    void SetPlayer(UPlayer* InPlayer);

    UPROPERTY()
    TObjectPtr<UPlayer> Player;

    UPROPERTY()
    TObjectPtr<UNetConnection> NetConnection;
};
