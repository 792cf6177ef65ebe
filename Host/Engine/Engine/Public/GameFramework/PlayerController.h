#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "PlayerController.generated.h"

class ULocalPlayer;
class UNetConnection;
class UPlayer;
class UPlayerInput;

// A player's controller. It is local when its player is a local player of this machine; on a server, the
// controller of a remote client has that client's net connection as its player, and on a client the local
// controller's net connection is the world's connection to the server.
UCLASS()
class ENGINE_API APlayerController : public AController
{
    GENERATED_BODY()

public:
    APlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    virtual bool IsLocalController() const override;
    // A local controller restarts the pawn it possesses, which gives the pawn its input component.
    virtual void Possess(APawn* InPawn) override;
    virtual void Tick(float DeltaSeconds) override;

    // Makes the player input, of the project's class, once the controller has a local player.
    virtual void InitInputSystem();
    // Each tick of a local controller: the frame's input reaches the input components.
    virtual void PlayerTick(float DeltaTime);

    ULocalPlayer* GetLocalPlayer() const;
    virtual UNetConnection* GetNetConnection() const override;

    // Host API: gives the controller its player, and the player its controller.
    void SetPlayer(UPlayer* InPlayer);

    UPROPERTY()
    TObjectPtr<UPlayer> Player;

    UPROPERTY()
    TObjectPtr<UNetConnection> NetConnection;

    UPROPERTY()
    TObjectPtr<UPlayerInput> PlayerInput;

protected:
    // The possessed pawn's input component is the only one on the stack.
    virtual void ProcessPlayerInput(float DeltaTime, bool bGamePaused);
};
