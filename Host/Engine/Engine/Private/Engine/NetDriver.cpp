/*
 * Joins a client world to a server world in the same process and pumps the queued calls between
 * them. ConnectLoopback gives each world a driver, creates one connection object in each and opens
 * them as a pair with one shared id map. After that each world's tick calls TickDispatch, and
 * Shutdown closes whatever is still connected. A closing connection takes itself out through
 * RemoveConnection.
 */
#include "Engine/NetDriver.h"

#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "Engine/LoopbackNetGUIDMap.h"

DEFINE_LOG_CATEGORY_STATIC(LogNetDriver, Log, All);

namespace
{
    // A world keeps one driver, so further clients joining the same server world are added to the
    // same ClientConnections array.
    UNetDriver* FindOrCreateDriver(UWorld* World)
    {
        if (UNetDriver* Existing = World->GetNetDriver())
        {
            return Existing;
        }
        UNetDriver* Driver = NewObject<UNetDriver>(World);
        Driver->World = World;
        World->SetNetDriver(Driver);
        return Driver;
    }

    // Returns the first reason against joining the worlds, or null when they may be joined. The
    // null test has to come first because the later tests dereference both worlds.
    const TCHAR* RefusalReason(const UWorld* ClientWorld, const UWorld* ServerWorld)
    {
        if (ClientWorld == nullptr || ServerWorld == nullptr || ClientWorld == ServerWorld)
        {
            return TEXT("two different worlds are needed");
        }
        if (ClientWorld->GetNetMode() != NM_Client)
        {
            return TEXT("the client world's net mode is not client");
        }
        if (ServerWorld->GetNetMode() != NM_DedicatedServer && ServerWorld->GetNetMode() != NM_ListenServer)
        {
            return TEXT("the server world's net mode is not a server's");
        }
        // A driver alone does not block the client: after a disconnect ServerConnection is null
        // again, so the world can connect anew.
        if (ClientWorld->GetNetDriver() != nullptr && ClientWorld->GetNetDriver()->ServerConnection != nullptr)
        {
            return TEXT("the client world is already connected");
        }
        if (ClientWorld->IsTearingDown() || ServerWorld->IsTearingDown())
        {
            return TEXT("a world is being torn down");
        }
        return nullptr;
    }
}

bool UNetDriver::ConnectLoopback(UWorld* ClientWorld, UWorld* ServerWorld, UNetConnection*& OutServerConnection,
                                 UNetConnection*& OutClientConnection)
{
    // Cleared before the checks, so a refused call leaves no old pointers with the caller.
    OutServerConnection = nullptr;
    OutClientConnection = nullptr;
    if (const TCHAR* Reason = RefusalReason(ClientWorld, ServerWorld))
    {
        UE_LOG(LogNetDriver, Error, TEXT("Cannot connect the worlds: %s"), Reason);
        return false;
    }
    UNetDriver* ClientDriver = FindOrCreateDriver(ClientWorld);
    UNetDriver* ServerDriver = FindOrCreateDriver(ServerWorld);

    // Each connection is named after the far side: ServerConnection belongs to the client's
    // driver, and ClientConnection to the server's. Both must exist before either is opened, since
    // each takes the other as its remote.
    UNetConnection* ServerConnection = NewObject<UNetConnection>(ClientDriver);
    UNetConnection* ClientConnection = NewObject<UNetConnection>(ServerDriver);
    const TSharedPtr<FLoopbackNetGUIDMap> NetGUIDMap = MakeShared<FLoopbackNetGUIDMap>();
    ServerConnection->OpenLoopback(ClientDriver, ClientConnection, NetGUIDMap);
    ClientConnection->OpenLoopback(ServerDriver, ServerConnection, NetGUIDMap);
    ClientDriver->ServerConnection = ServerConnection;
    ServerDriver->ClientConnections.Add(ClientConnection);

    OutServerConnection = ServerConnection;
    OutClientConnection = ClientConnection;
    return true;
}

void UNetDriver::TickDispatch(uint64 HostFrame)
{
    if (ServerConnection != nullptr)
    {
        ServerConnection->DeliverIncoming(HostFrame);
    }
    // A delivery may close a connection, which leaves the array.
    const TArray<TObjectPtr<UNetConnection>> Connections = ClientConnections;
    for (UNetConnection* Connection : Connections)
    {
        if (Connection != nullptr)
        {
            Connection->DeliverIncoming(HostFrame);
        }
    }
}

void UNetDriver::Shutdown()
{
    if (ServerConnection != nullptr)
    {
        ServerConnection->Close();
    }
    // Iterates over a copy because Close leads to RemoveConnection, which shrinks
    // ClientConnections.
    const TArray<TObjectPtr<UNetConnection>> Connections = ClientConnections;
    for (UNetConnection* Connection : Connections)
    {
        if (Connection != nullptr)
        {
            Connection->Close();
        }
    }
}

// Covers both roles: the connection is either the single server link or one of the clients, and
// the other removal then does nothing.
void UNetDriver::RemoveConnection(UNetConnection* Connection)
{
    if (ServerConnection == Connection)
    {
        ServerConnection = nullptr;
    }
    ClientConnections.Remove(Connection);
}
