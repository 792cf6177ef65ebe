/*
 * Finds out whether the server runs the mod by sending it a message and waiting a short time for
 * an answer. BeginHandshake registers the message and picks a side: a dedicated server answers
 * each message it receives, any other net mode waits for the moment it joins a server. From there
 * a client ends in OnServerReply or, if the time runs out first, in OnHandshakeTimeout, and both
 * report to the owner module through HandleClientOnlyStatus. The flag bServerReplied and the timer
 * handle tie the two ends together.
 */
#include "Arcwright_Handshake.h"

#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightLog.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Network/ModNetworkHandler.h"
#include "TimerManager.h"

namespace
{
    // Client and server have to register the same pair, or neither would recognise the other's
    // message.
    const FMessageType HandshakeMessage{TEXT("Arcwright"), 999};
    constexpr float ReplyTimeoutSeconds = 2.0f;
}

Arcwright_Handshake::Arcwright_Handshake(UArcwrightGameInstanceModule* InOwnerModule)
    : OwnerModule(InOwnerModule)
{
}

void Arcwright_Handshake::BeginHandshake()
{
    UModNetworkHandler* const NetworkHandler = GEngine != nullptr ? GEngine->GetEngineSubsystem<UModNetworkHandler>()
                                                                  : nullptr;
    if (OwnerModule == nullptr || NetworkHandler == nullptr)
    {
        return;
    }
    FMessageEntry& Entry = NetworkHandler->RegisterMessageType(HandshakeMessage);
    const UWorld* const World = OwnerModule->GetWorld();
    if (World == nullptr)
    {
        return;
    }
    // Standalone games and listen servers take the client path below as well, but send nothing
    // until a join is announced.
    if (World->GetNetMode() == NM_DedicatedServer)
    {
        Entry.bServerHandled = true;
        // The answer needs nothing from this object, so a static function is enough.
        Entry.MessageReceived.BindStatic(&Arcwright_Handshake::AnswerClient);
        return;
    }
    // Held weakly: the network handler outlives the module that owns this object.
    Entry.bClientHandled = true;
    // Binding this way needs the object to be owned by a shared pointer already, so BeginHandshake
    // cannot be called from the constructor.
    Entry.MessageReceived.BindSPLambda(this, [this](UNetConnection*, FString Text) { OnServerReply(Text); });
    NetworkHandler->OnClientInitialJoin().AddSP(this, &Arcwright_Handshake::OnJoinedServer);
}

void Arcwright_Handshake::AnswerClient(UNetConnection* Connection, FString Text)
{
    (void)Text;
    UModNetworkHandler::SendMessage(Connection, HandshakeMessage, TEXT("Server also has the mod!"));
}

void Arcwright_Handshake::OnJoinedServer(UNetConnection* Connection)
{
    // Cleared on every join, so a reply from an earlier server does not count for this one.
    bServerReplied = false;
    // Until a reply arrives, the server is taken to be without the mod.
    OwnerModule->bClientOnly = true;
    UModNetworkHandler::SendMessage(Connection, HandshakeMessage, TEXT("Hello from client!"));
    if (UWorld* const World = OwnerModule->GetWorld())
    {
        // Runs once. Setting the timer again with the same handle replaces a running one, so a new
        // join within the 2 seconds starts the wait afresh.
        World->GetTimerManager().SetTimer(TimeoutHandle,
                                          FTimerDelegate::CreateSP(this, &Arcwright_Handshake::OnHandshakeTimeout),
                                          ReplyTimeoutSeconds, false);
    }
}

void Arcwright_Handshake::OnServerReply(const FString& Text)
{
    (void)Text;
    // Set before the checks, so the timeout does nothing even if there is no world whose timer
    // could be cleared.
    bServerReplied = true;
    if (OwnerModule == nullptr)
    {
        return;
    }
    if (const UWorld* const World = OwnerModule->GetWorld())
    {
        World->GetTimerManager().ClearTimer(TimeoutHandle);
        TimeoutHandle.Invalidate();
    }
    // A reply after 3 seconds still gets here, when the timeout has already reported true at 2
    // seconds, so the module can receive both calls for one join.
    OwnerModule->HandleClientOnlyStatus(false);
}

void Arcwright_Handshake::OnHandshakeTimeout()
{
    if (bServerReplied)
    {
        return;
    }
    ARCWRIGHT_LOG(Warning, "No server mod reply => we remain client-only => hooking now");
    if (OwnerModule != nullptr)
    {
        OwnerModule->HandleClientOnlyStatus(true);
    }
}
