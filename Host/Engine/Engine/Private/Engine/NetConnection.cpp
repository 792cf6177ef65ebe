/*
 * Implements one end of a connection between two worlds in the same process. Sending puts a
 * callback straight into the other end's queue, and that end runs it when its driver calls
 * DeliverIncoming in a later host frame. Both ends must have gone through OpenLoopback before
 * anything can be sent, and closing either end closes both.
 */
#include "Engine/NetConnection.h"

#include "Engine/Engine.h"
#include "Engine/NetDriver.h"
#include "Engine/PackageMapClient.h"
#include "Engine/World.h"

DEFINE_LOG_CATEGORY(LogNet);

UWorld* UNetConnection::GetWorld() const
{
    return Driver != nullptr ? Driver->GetWorld() : nullptr;
}

void UNetConnection::Close()
{
    // The other end is closed through CloseThisEnd, not Close, so the two ends do not keep calling
    // each other.
    UNetConnection* RemoteEnd = Remote.Get();
    CloseThisEnd();
    if (RemoteEnd != nullptr)
    {
        RemoteEnd->CloseThisEnd();
    }
}

bool UNetConnection::SendToRemote(const FString& Description,
                                  TFunction<void(UNetConnection& ReceivingConnection)>&& Deliver)
{
    UNetConnection* RemoteEnd = Remote.Get();
    if (State != USOCK_Open || RemoteEnd == nullptr || RemoteEnd->State != USOCK_Open)
    {
        UE_LOG(LogNet, Warning, TEXT("Dropped '%s': the connection %s is closed"), *Description, *GetName());
        return false;
    }
    FLoopbackItem Item;
    Item.Description = Description;
    Item.Deliver = MoveTemp(Deliver);
    // An item stamped 10 stays queued while DeliverIncoming is passed 10 and runs once it is
    // passed 11.
    Item.SentFrame = UEngine::GetHostFrameNumber();
    RemoteEnd->Incoming.Add(MoveTemp(Item));
    return true;
}

UNetConnection* UNetConnection::GetRemoteConnection() const
{
    return Remote.Get();
}

int32 UNetConnection::DeliverIncoming(uint64 BeforeHostFrame)
{
    int32 Delivered = 0;
    // An item may send more; those carry this frame and wait, and closing the connection empties the queue.
    while (State == USOCK_Open && Incoming.Num() > 0 && Incoming[0].SentFrame < BeforeHostFrame)
    {
        // The item leaves the queue before it runs, because its callback may add to Incoming or
        // empty it.
        FLoopbackItem Item = MoveTemp(Incoming[0]);
        Incoming.RemoveAt(0);
        DeliveredDescriptions.Add(Item.Description);
        if (Item.Deliver)
        {
            Item.Deliver(*this);
        }
        ++Delivered;
    }
    return Delivered;
}

void UNetConnection::OpenLoopback(UNetDriver* InDriver, UNetConnection* InRemote,
                                  TSharedPtr<FLoopbackNetGUIDMap> InNetGUIDMap)
{
    Driver = InDriver;
    Remote = InRemote;
    NetGUIDMap = MoveTemp(InNetGUIDMap);
    UPackageMapClient* const ConnectionPackageMap = NewObject<UPackageMapClient>(this);
    // Without this link the package map falls back to its base class and net ids are not used.
    ConnectionPackageMap->Connection = this;
    PackageMap = ConnectionPackageMap;
    State = USOCK_Open;
}

void UNetConnection::CloseThisEnd()
{
    if (State == USOCK_Closed)
    {
        return;
    }
    State = USOCK_Closed;
    Incoming.Reset();
    if (Driver != nullptr)
    {
        Driver->RemoveConnection(this);
    }
}
