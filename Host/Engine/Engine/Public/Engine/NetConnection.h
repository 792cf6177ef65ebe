#pragma once

// The loopback connection between a client world and a server world in one process. Each side holds one
// UNetConnection: the client world's driver its ServerConnection, the server world's driver one entry of
// ClientConnections. Anything sent on one end (a type-erased item with a description for tests) is run by the
// other end's world at its first tick of a later host tick than the one in which it was sent, in the order sent.

#include "CoreMinimal.h"
#include "Engine/Player.h"
#include "Templates/Function.h"
#include "NetConnection.generated.h"

class AActor;
class FLoopbackNetGUIDMap;
class UNetDriver;
class UNetConnection;
class UPackageMap;

enum EConnectionState
{
    USOCK_Invalid = 0,
    USOCK_Closed = 1,
    USOCK_Pending = 2,
    USOCK_Open = 3,
};

// Host API: one item on its way to the other end.
struct FLoopbackItem
{
    FString Description;
    // Runs on the receiving world's tick, given the receiving end.
    TFunction<void(UNetConnection& ReceivingConnection)> Deliver;
    uint64 SentFrame = 0;
};

UCLASS()
class ENGINE_API UNetConnection : public UPlayer
{
    GENERATED_BODY()

public:
    virtual UWorld* GetWorld() const override;

    EConnectionState GetConnectionState() const
    {
        return State;
    }
    // Closes both ends; items not yet delivered are dropped.
    virtual void Close();

    UPROPERTY()
    TObjectPtr<UNetDriver> Driver;

    // The actor this connection belongs to: the player controller, once the host assigns one.
    UPROPERTY()
    TObjectPtr<AActor> OwningActor;

    // How object references in this connection's messages are written and read; made when the loopback opens.
    UPROPERTY()
    TObjectPtr<UPackageMap> PackageMap;

    // Host API. On a closed connection nothing is sent (a warning is logged) and false is returned.
    bool SendToRemote(const FString& Description, TFunction<void(UNetConnection& ReceivingConnection)>&& Deliver);
    UNetConnection* GetRemoteConnection() const;
    // Runs the items sent before the given host frame; returns how many ran.
    int32 DeliverIncoming(uint64 BeforeHostFrame);
    int32 NumPendingIncoming() const
    {
        return Incoming.Num();
    }
    // What this end received and ran, in order.
    const TArray<FString>& GetDeliveredDescriptions() const
    {
        return DeliveredDescriptions;
    }

    // Host API, used by UNetDriver::ConnectLoopback: both ends share the pair's net ids.
    void OpenLoopback(UNetDriver* InDriver, UNetConnection* InRemote, TSharedPtr<FLoopbackNetGUIDMap> InNetGUIDMap);
    FLoopbackNetGUIDMap& GetNetGUIDMap() const
    {
        return *NetGUIDMap;
    }

private:
    void CloseThisEnd();

    TSharedPtr<FLoopbackNetGUIDMap> NetGUIDMap;
    TWeakObjectPtr<UNetConnection> Remote;
    TArray<FLoopbackItem> Incoming;
    TArray<FString> DeliveredDescriptions;
    EConnectionState State = USOCK_Invalid;
};
