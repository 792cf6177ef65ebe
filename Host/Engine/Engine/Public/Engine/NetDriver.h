#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "NetDriver.generated.h"

class UNetConnection;
class UWorld;

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogNet, Log, All);

// A world's end of its loopback connections: a client world has a ServerConnection, a server world (dedicated
// or listen) its ClientConnections.
//
// Server calls. A client world's object stands for a server world's object once the host pairs them: the two
// share a net id in the loopback pair. A Server function called on the client object (AActor's callspace) is
// sent with copies of its arguments and runs as <Name>_Implementation on the server object, at the server
// world's first tick of a later host tick. An object argument in the client world travels as its server pair,
// or as null (with a warning) when it has none; objects in no world (classes, content, default objects) are the
// process's own and travel as themselves. A call whose target has no pair is dropped with a warning, as is one
// whose server object is gone when it arrives; an object argument destroyed on the way arrives as null.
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

    // Host API: pairs a client world's object with the server world's object it stands for (what the server
    // spawned and replicated). Fails with an error logged, pairing nothing, for objects of different classes,
    // objects that are not in a client world and the server world it is joined to, or an object already paired
    // with another.
    static bool PairReplicatedObjects(UObject* ClientObject, UObject* ServerObject);

    // Sends a Server function's call on the target (an object of this client world) to the server; false, with
    // a warning, when it is dropped.
    bool ProcessRemoteFunction(UObject* Target, UFunction* Function, void* const* Arguments);
};
