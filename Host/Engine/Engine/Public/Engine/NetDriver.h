#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "NetDriver.generated.h"

class UNetConnection;
class UWorld;

// A world's end of its loopback connections: a client world has a ServerConnection, a server world (dedicated
// or listen) its ClientConnections.
UCLASS()
class ENGINE_API UNetDriver : public UObject
{
    GENERATED_BODY()

public:
    virtual UWorld* GetWorld() const override
    {
        return World;
    }
    bool IsServer() const
    {
        return ServerConnection == nullptr;
    }

    UPROPERTY()
    TObjectPtr<UWorld> World;

    UPROPERTY()
    TObjectPtr<UNetConnection> ServerConnection;

    UPROPERTY()
    TArray<TObjectPtr<UNetConnection>> ClientConnections;

    // Host API: joins a client world (net mode client, not yet connected) to a server world (dedicated or
    // listen server). Fails with an error logged, creating nothing, for any other pair.
    static bool ConnectLoopback(UWorld* ClientWorld, UWorld* ServerWorld, UNetConnection*& OutServerConnection,
                                UNetConnection*& OutClientConnection);
    // Host API, the world tick's first step: runs what reached this world's connections before this host tick.
    void TickDispatch(uint64 HostFrame);
    // Host API: closes every connection, as when the world goes away.
    void Shutdown();
    void RemoveConnection(UNetConnection* Connection);
};
