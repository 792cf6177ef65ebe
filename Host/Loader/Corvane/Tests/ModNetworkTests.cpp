/*
 * Runs the mod message handler between a client world and a dedicated server world that live in
 * one process and share one engine subsystem. Each registration or listener is placed on a side by
 * a scope naming that world's game instance; joining then yields a pair of connections, and
 * messages sent on either end are delivered by engine ticks. The tests follow a join event, the
 * flags that decide which side receives, a message of an unknown type, and the lifetime of a
 * registered entry.
 */
#include "LoaderTestSession.h"

#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Logging/LogSink.h"
#include "Network/ModNetworkHandler.h"

namespace
{
    // The id is part of the type: the same name with 998 counts as a different, unregistered type
    // in the warning test.
    const FMessageType Handshake{TEXT("Arcwright"), 999};

    // One delivered message, as the receiving lambda saw it.
    struct FReceived
    {
        UNetConnection* Connection;
        FString Text;
    };
}

// A client world and a dedicated server world, each with its own game instance, as two processes would be.
class Host_ModNetwork : public FLoaderTestSession
{
protected:
    // The base starts the engine first, because the handler is an engine subsystem and the worlds
    // need GEngine. A failed assertion here keeps the test body from running on null pointers.
    void SetUp() override
    {
        FLoaderTestSession::SetUp();
        Handler = GEngine->GetEngineSubsystem<UModNetworkHandler>();
        ASSERT_NE(Handler, nullptr);
        ServerWorld = StartWorld(NM_DedicatedServer);
        ClientWorld = StartWorld(NM_Client);
    }

    // Registers the type on one side, as that side's module would at its start.
    FMessageEntry& RegisterOn(UWorld* World, bool bClientHandled, bool bServerHandled, TArray<FReceived>& Received)
    {
        // The scope picks the side for the registration, so one handler keeps separate flags and a
        // separate receiver for client and server under the same type.
        UModNetworkHandler::FScopedSide Side(World->GetGameInstance());
        FMessageEntry& Entry = Handler->RegisterMessageType(Handshake);
        Entry.bClientHandled = bClientHandled;
        Entry.bServerHandled = bServerHandled;
        // The lambda refers to the caller's array, so no message may arrive after that array is
        // gone unless the type has been bound anew.
        Entry.MessageReceived.BindLambda([&Received](UNetConnection* Connection, FString Text) {
            Received.Add({Connection, Text});
        });
        return Entry;
    }

    UModNetworkHandler* Handler = nullptr;
    UWorld* ServerWorld = nullptr;
    UWorld* ClientWorld = nullptr;
};

TEST_F(Host_ModNetwork, JoinEventCarriesTheClientsOwnConnection)
{
    TArray<UNetConnection*> ClientJoins;
    TArray<UNetConnection*> ServerJoins;
    {
        UModNetworkHandler::FScopedSide Side(ClientWorld->GetGameInstance());
        Handler->OnClientInitialJoin().AddLambda(
            [&ClientJoins](UNetConnection* Connection) { ClientJoins.Add(Connection); });
    }
    {
        UModNetworkHandler::FScopedSide Side(ServerWorld->GetGameInstance());
        Handler->OnClientInitialJoin().AddLambda(
            [&ServerJoins](UNetConnection* Connection) { ServerJoins.Add(Connection); });
    }

    // The join returns the client's end of the pair. Only listeners registered on the client's
    // side are told of it.
    UNetConnection* Connection = Handler->JoinClientToServer(ClientWorld, ServerWorld);
    ASSERT_NE(Connection, nullptr);
    EXPECT_EQ(Connection, ClientWorld->GetNetDriver()->ServerConnection.Get());
    EXPECT_EQ(ClientJoins, TArray<UNetConnection*>{Connection});
    EXPECT_TRUE(ServerJoins.IsEmpty());

    FLogCapture Log;
    // With the worlds swapped, neither has the role asked of it: the join gives null and the
    // client's listener is not called a second time.
    EXPECT_EQ(Handler->JoinClientToServer(ServerWorld, ClientWorld), nullptr);
    EXPECT_EQ(ClientJoins.Num(), 1);
}

TEST_F(Host_ModNetwork, MessagesReachOnlyTheSideWhoseFlagIsSetOnALaterTick)
{
    struct FFlagCase
    {
        bool bClientHandled;
        bool bServerHandled;
        bool bServerReceives;
        bool bClientReceives;
    };
    // Each side sets only the flag of its own role, as the handshake does, or sets none.
    const FFlagCase Cases[] = {
        {true, true, true, true},
        {true, false, false, true},
        {false, true, true, false},
        {false, false, false, false},
    };
    // One join serves all the cases, so index 0 below is the server's end of that single
    // connection.
    UNetConnection* ClientEnd = Handler->JoinClientToServer(ClientWorld, ServerWorld);
    ASSERT_NE(ClientEnd, nullptr);
    UNetConnection* ServerEnd = ServerWorld->GetNetDriver()->ClientConnections[0];
    for (const FFlagCase& Case : Cases)
    {
        TArray<FReceived> OnServer;
        TArray<FReceived> OnClient;
        // Registering again sets new flags and replaces the receiver, so the arrays of the
        // previous case are no longer referred to when the next message is sent.
        RegisterOn(ServerWorld, false, Case.bServerHandled, OnServer);
        RegisterOn(ClientWorld, Case.bClientHandled, false, OnClient);

        UModNetworkHandler::SendMessage(ClientEnd, Handshake, TEXT("Hello from client!"));
        UModNetworkHandler::SendMessage(ServerEnd, Handshake, TEXT("Server also has the mod!"));
        // Both arrays are still empty right after sending, which shows that delivery waits for a
        // tick and does not happen inside SendMessage.
        EXPECT_TRUE(OnServer.IsEmpty());
        EXPECT_TRUE(OnClient.IsEmpty());
        TickEngine(2);

        const FString Label = FString::Printf(TEXT("client %d server %d"), Case.bClientHandled, Case.bServerHandled);
        // For client 1 and server 0, the server's array stays empty while the client's holds the
        // one message sent from the server's end.
        ASSERT_EQ(OnServer.Num(), Case.bServerReceives ? 1 : 0) << Label.ToUtf8();
        ASSERT_EQ(OnClient.Num(), Case.bClientReceives ? 1 : 0) << Label.ToUtf8();
        if (Case.bServerReceives)
        {
            EXPECT_EQ(OnServer[0].Connection, ServerEnd);
            EXPECT_EQ(OnServer[0].Text, TEXT("Hello from client!"));
        }
        if (Case.bClientReceives)
        {
            EXPECT_EQ(OnClient[0].Connection, ClientEnd);
            EXPECT_EQ(OnClient[0].Text, TEXT("Server also has the mod!"));
        }
    }
}

TEST_F(Host_ModNetwork, MessageOfAnUnregisteredTypeIsDroppedWithAWarning)
{
    TArray<FReceived> OnServer;
    RegisterOn(ServerWorld, false, true, OnServer);
    UNetConnection* ClientEnd = Handler->JoinClientToServer(ClientWorld, ServerWorld);

    // The capture has to live from before the send until after the ticks, since the warning is
    // looked up in it at the end.
    FLogCapture Log;
    UModNetworkHandler::SendMessage(ClientEnd, FMessageType{TEXT("Arcwright"), 998}, TEXT("Hello"));
    TickEngine(2);
    EXPECT_TRUE(OnServer.IsEmpty());
    FLogRecord Warning;
    ASSERT_TRUE(Log.FindFirstContaining(TEXT("unregistered type Arcwright:998"), Warning));
    EXPECT_EQ(Warning.Verbosity, ELogVerbosity::Warning);
}

TEST_F(Host_ModNetwork, EntryStaysValidAsMoreTypesRegister)
{
    // The reference is kept across 100 further registrations. Storage that moved its entries while
    // growing would leave it dangling, so both the address and the flag are compared afterwards.
    FMessageEntry& Entry = Handler->RegisterMessageType(Handshake);
    Entry.bServerHandled = true;
    for (int32 MessageId = 0; MessageId < 100; ++MessageId)
    {
        Handler->RegisterMessageType(FMessageType{TEXT("Other"), MessageId});
    }
    EXPECT_EQ(&Handler->RegisterMessageType(Handshake), &Entry);
    EXPECT_TRUE(Entry.bServerHandled);
}
