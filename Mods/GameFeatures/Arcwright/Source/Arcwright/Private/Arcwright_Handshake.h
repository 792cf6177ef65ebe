#pragma once

// Finds out whether the server runs the module too. A client says hello when its connection to the server is
// made; a dedicated server with the module answers any message of the type. Without an answer within 2 s the
// client stays client-only: it keeps its build gun's requests for the module's mode from the server.

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Templates/SharedPointer.h"

class UArcwrightGameInstanceModule;
class UNetConnection;

class Arcwright_Handshake : public TSharedFromThis<Arcwright_Handshake>
{
public:
    explicit Arcwright_Handshake(UArcwrightGameInstanceModule* InOwnerModule);

    // Registers the message type and, by the world's role, the server's answer or the client's join and reply.
    void BeginHandshake();

    // Any message of the type from the server: it runs the module.
    void OnServerReply(const FString& Text);
    void OnHandshakeTimeout();

private:
    static void AnswerClient(UNetConnection* Connection, FString Text);
    void OnJoinedServer(UNetConnection* Connection);

    // A server reply arrived since the last join.
    bool bServerReplied = false;
    UArcwrightGameInstanceModule* OwnerModule = nullptr;
    FTimerHandle TimeoutHandle;
};
