/*
 * Routes mod messages to handlers kept per game instance, so a client and a server in one process
 * can handle the same type differently. Registration files a type under the side that FScopedSide
 * made current, or under the process side when there is none. Sending hands the connection a
 * closure that looks this handler up again for the receiving connection. Delivery then searches
 * the receiver's side, falls back to the process side, and runs the handler with the receiver as
 * the current side.
 */
#include "Network/ModNetworkHandler.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "LoaderLog.h"

namespace
{
    // The game instance whose code runs now; null outside any.
    const UGameInstance* GCurrentSide = nullptr;

    FString Describe(const FMessageType& MessageType)
    {
        return FString::Printf(TEXT("%s:%d"), *MessageType.ModReference, MessageType.MessageId);
    }

    const UGameInstance* GameInstanceOf(const UNetConnection& Connection)
    {
        const UWorld* World = Connection.GetWorld();
        return World ? World->GetGameInstance() : nullptr;
    }
}

uint32 GetTypeHash(const FMessageType& MessageType)
{
    return HashCombine(GetTypeHash(MessageType.ModReference), GetTypeHash(MessageType.MessageId));
}

// Remembers the side it replaces, so scopes nest: if code of A delivers to B, B is current during
// the handler and A is again afterwards. Scopes must end in reverse order of their creation, as
// locals do.
UModNetworkHandler::FScopedSide::FScopedSide(const UGameInstance* GameInstance)
    : Previous(GCurrentSide)
{
    GCurrentSide = GameInstance;
}

UModNetworkHandler::FScopedSide::~FScopedSide()
{
    GCurrentSide = Previous;
}

// Creates the side of the current game instance on first use, whereas SideOf only looks one up.
UModNetworkHandler::FSide& UModNetworkHandler::CurrentSide()
{
    if (!GCurrentSide)
    {
        return ProcessSide;
    }
    for (const FGameInstanceSide& Existing : GameInstanceSides)
    {
        if (Existing.GameInstance.Get() == GCurrentSide)
        {
            return *Existing.Side;
        }
    }
    // Sides of game instances that are gone make room for the new one.
    GameInstanceSides.RemoveAll([](const FGameInstanceSide& Existing) { return !Existing.GameInstance.IsValid(); });
    FGameInstanceSide Added;
    Added.GameInstance = GCurrentSide;
    // The array shares this object with the local, so the returned reference outlives the local
    // and survives later growth of the array.
    Added.Side = MakeShared<FSide>();
    GameInstanceSides.Add(Added);
    return *Added.Side;
}

UModNetworkHandler::FSide& UModNetworkHandler::SideOf(const UGameInstance* GameInstance)
{
    for (const FGameInstanceSide& Existing : GameInstanceSides)
    {
        // Without the null test, a null argument would match a side whose game instance is gone,
        // since its pointer then reads as null too.
        if (GameInstance && Existing.GameInstance.Get() == GameInstance)
        {
            return *Existing.Side;
        }
    }
    return ProcessSide;
}

// Registering a type again on the same side returns the existing entry with its handler and flags.
// Entries sit behind shared pointers, so a reference handed out stays good when the map grows.
FMessageEntry& UModNetworkHandler::RegisterMessageType(const FMessageType& MessageType)
{
    FSide& Side = CurrentSide();
    if (const TSharedPtr<FMessageEntry>* Existing = Side.Entries.Find(MessageType))
    {
        return **Existing;
    }
    return *Side.Entries.Add(MessageType, MakeShared<FMessageEntry>());
}

FOnClientInitialJoin& UModNetworkHandler::OnClientInitialJoin()
{
    return CurrentSide().OnClientInitialJoin;
}

void UModNetworkHandler::SendMessage(UNetConnection* Connection, FMessageType MessageType, FString Data)
{
    if (!Connection)
    {
        UE_LOG(LogModNetworkHandler, Warning, TEXT("Message %s not sent: no connection"), *Describe(MessageType));
        return;
    }
    // The client's end of a connection is its driver's server connection; what it sends goes to the server.
    const bool bToServer = Connection->Driver && !Connection->Driver->IsServer();
    const FString Description = FString::Printf(TEXT("Mod message %s to the %s: %s"), *Describe(MessageType),
                                                bToServer ? TEXT("server") : TEXT("client"), *Data);
    // The captures are copies, so the closure does not need this call's arguments to live on. The
    // direction travels with it because it was worked out from the sender's end.
    Connection->SendToRemote(Description, [MessageType, Data, bToServer](UNetConnection& ReceivingConnection) {
        if (UModNetworkHandler* Handler = GEngine ? GEngine->GetEngineSubsystem<UModNetworkHandler>() : nullptr)
        {
            Handler->Deliver(ReceivingConnection, MessageType, Data, bToServer);
        }
    });
}

void UModNetworkHandler::Deliver(UNetConnection& Connection, const FMessageType& MessageType, const FString& Data,
                                 bool bToServer)
{
    const UGameInstance* Receiver = GameInstanceOf(Connection);
    const TSharedPtr<FMessageEntry>* Found = SideOf(Receiver).Entries.Find(MessageType);
    if (!Found)
    {
        // Only a missing entry leads here. An entry on the receiver's own side is used even if it
        // turns out not to handle this direction.
        Found = ProcessSide.Entries.Find(MessageType);
    }
    if (!Found)
    {
        UE_LOG(LogModNetworkHandler, Warning, TEXT("Dropped a message of unregistered type %s on the %s"),
               *Describe(MessageType), bToServer ? TEXT("server") : TEXT("client"));
        return;
    }
    // Held, so a handler that registers types again cannot pull the entry from under the call.
    const TSharedPtr<FMessageEntry> Entry = *Found;
    // Being registered is not enough; the flag for the receiving end must be set. A type with only
    // bClientHandled set drops what is sent to the server.
    if (!(bToServer ? Entry->bServerHandled : Entry->bClientHandled))
    {
        UE_LOG(LogModNetworkHandler, Verbose, TEXT("Message %s is not handled on the %s; dropped"),
               *Describe(MessageType), bToServer ? TEXT("server") : TEXT("client"));
        return;
    }
    FScopedSide Side(Receiver);
    // Run from a copy, so a handler that rebinds MessageReceived does not replace the delegate
    // while it executes.
    const FOnMessageReceived Handler = Entry->MessageReceived;
    Handler.ExecuteIfBound(&Connection, Data);
}

UNetConnection* UModNetworkHandler::JoinClientToServer(UWorld* ClientWorld, UWorld* ServerWorld)
{
    UNetConnection* ServerConnection = nullptr;
    UNetConnection* ClientConnection = nullptr;
    if (!ClientWorld || !ServerWorld ||
        !UNetDriver::ConnectLoopback(ClientWorld, ServerWorld, ServerConnection, ClientConnection))
    {
        UE_LOG(LogModNetworkHandler, Error, TEXT("Cannot join the client world to the server world"));
        return nullptr;
    }
    const UGameInstance* Client = ClientWorld->GetGameInstance();
    // Message types that join listeners register are filed under the client, not under the
    // caller's side.
    FScopedSide Side(Client);
    // If the client has no side yet, SideOf gives the process side, and the listeners there are
    // called.
    SideOf(Client).OnClientInitialJoin.Broadcast(ServerConnection);
    return ServerConnection;
}
