/*
 * Checks the loopback connection that joins a client world and a server world inside one process.
 * Joining gives each world its own end; an item sent from one end is queued and handed to the
 * other end at a host tick, which moves both worlds because they share one engine. The tests
 * follow items both ways, then cover refused joins, closing, the loss of a world, and how actors
 * find their connection through owners and controllers.
 */
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "EngineTestSession.h"
#include "Logging/LogSink.h"

#include <gtest/gtest.h>

namespace
{
    // A client world and a server world in one process; the session's own world is the first one made.
    struct FTwoWorlds
    {
        // Declared first because it starts the engine that the constructor needs for the second
        // world, and so that it is destroyed last.
        FEngineTestSession Session;
        UWorld* Client = nullptr;
        UWorld* Server = nullptr;
        // The client world's end, named for the side it leads to; ClientConnection is likewise the
        // end held by the server world.
        UNetConnection* ServerConnection = nullptr;
        UNetConnection* ClientConnection = nullptr;

        // The flag swaps the order in which the worlds are made, so a test can show that delivery
        // does not depend on it.
        explicit FTwoWorlds(bool bClientFirst)
            : Session(bClientFirst ? NM_Client : NM_DedicatedServer)
        {
            UWorld* Second =
                UWorld::CreateWorld(GEngine->CreateGameInstance(), bClientFirst ? NM_DedicatedServer : NM_Client);
            // The session begins play for its own world only, so the second has to be started
            // here.
            Second->BeginPlay();
            Client = bClientFirst ? Session.World : Second;
            Server = bClientFirst ? Second : Session.World;
        }

        // Kept apart from the constructor so that a test can look at the worlds before they are
        // joined. Both connection pointers stay null until this succeeds.
        bool Connect()
        {
            return UNetDriver::ConnectLoopback(Client, Server, ServerConnection, ClientConnection);
        }
    };
}

TEST(Host_NetConnection, ItemsArriveOnTheOtherWorldOneHostTickLaterBothWays)
{
    for (const bool bClientFirst : {true, false})
    {
        FTwoWorlds Worlds(bClientFirst);
        ASSERT_TRUE(Worlds.Connect());
        EXPECT_EQ(Worlds.Client->GetNetDriver()->ServerConnection, Worlds.ServerConnection);
        EXPECT_TRUE(Worlds.Server->GetNetDriver()->ClientConnections.Contains(Worlds.ClientConnection));
        EXPECT_EQ(Worlds.ServerConnection->GetRemoteConnection(), Worlds.ClientConnection);
        EXPECT_EQ(Worlds.ServerConnection->GetWorld(), Worlds.Client);
        EXPECT_EQ(Worlds.ClientConnection->GetWorld(), Worlds.Server);

        TArray<FString> Log;
        // The callback runs at delivery and receives the end that the item arrived at, here the
        // server's. The reply is sent from inside that delivery, so it has to wait for the
        // following tick. Log is captured by reference and outlives the ticks below.
        Worlds.ServerConnection->SendToRemote(TEXT("Server call"), [&](UNetConnection& Receiver) {
            Log.Add(FString::Printf(TEXT("server %llu"), UEngine::GetHostFrameNumber()));
            EXPECT_EQ(&Receiver, Worlds.ClientConnection);
            EXPECT_EQ(Receiver.GetWorld(), Worlds.Server);
            Receiver.SendToRemote(TEXT("Reply"), [&](UNetConnection& ClientEnd) {
                Log.Add(FString::Printf(TEXT("client %llu"), UEngine::GetHostFrameNumber()));
                EXPECT_EQ(&ClientEnd, Worlds.ServerConnection);
            });
        });
        EXPECT_TRUE(Log.IsEmpty()) << "nothing is delivered before a tick";
        // Read after sending and before ticking, so the expected frames are relative to it: with a
        // start of 7 the log must read "server 8, client 9".
        const uint64 Start = UEngine::GetHostFrameNumber();

        // Two ticks are enough for the call and its reply; the third would show an item being
        // delivered twice.
        for (int32 Tick = 0; Tick < 3; ++Tick)
        {
            Worlds.Session.Tick();
        }
        EXPECT_EQ(FString::Join(Log, TEXT(", ")),
                  FString::Printf(TEXT("server %llu, client %llu"), Start + 1, Start + 2))
            << (bClientFirst ? "client world made first" : "server world made first");
        // Descriptions are listed on the end that received the item, not on the one that sent it.
        EXPECT_EQ(FString::Join(Worlds.ClientConnection->GetDeliveredDescriptions(), TEXT(", ")), TEXT("Server call"));
        EXPECT_EQ(FString::Join(Worlds.ServerConnection->GetDeliveredDescriptions(), TEXT(", ")), TEXT("Reply"));
    }
}

TEST(Host_NetConnection, OnlyAClientWorldAndAServerWorldCanBeJoined)
{
    FEngineTestSession Session(NM_Standalone);
    UWorld* Standalone = Session.World;
    UWorld* Client = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_Client);
    UWorld* OtherClient = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_Client);
    UWorld* Listen = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_ListenServer);
    // Both stay null through the refused joins, so the loop can check that a refusal hands out no
    // connection.
    UNetConnection* ServerConnection = nullptr;
    UNetConnection* ClientConnection = nullptr;

    FLogCapture Capture;
    // The rows cover a standalone world on either side, two clients, one world used as both sides,
    // and a missing client world.
    const struct
    {
        UWorld* ClientWorld;
        UWorld* ServerWorld;
    } Refused[] = {
        {Standalone, Listen}, {Client, Standalone}, {Client, OtherClient}, {Client, Client}, {nullptr, Listen},
    };
    for (const auto& Pair : Refused)
    {
        EXPECT_FALSE(
            UNetDriver::ConnectLoopback(Pair.ClientWorld, Pair.ServerWorld, ServerConnection, ClientConnection));
        EXPECT_EQ(ServerConnection, nullptr);
    }
    // Counted before the joins below, so the five refusals must account for one message each.
    EXPECT_EQ(Capture.CountContaining(TEXT("Cannot connect the worlds")), int32(UE_ARRAY_COUNT(Refused)));

    EXPECT_TRUE(UNetDriver::ConnectLoopback(Client, Listen, ServerConnection, ClientConnection));
    // A client world can have one server at a time, while the listen server takes a second client,
    // which gives the two connections counted at the end.
    EXPECT_FALSE(UNetDriver::ConnectLoopback(Client, Listen, ServerConnection, ClientConnection)) << "already joined";
    EXPECT_TRUE(UNetDriver::ConnectLoopback(OtherClient, Listen, ServerConnection, ClientConnection));
    EXPECT_EQ(Listen->GetNetDriver()->ClientConnections.Num(), 2);
}

TEST(Host_NetConnection, ClosingDropsWhatIsOnTheWayAndRefusesMore)
{
    FTwoWorlds Worlds(true);
    ASSERT_TRUE(Worlds.Connect());
    bool bDelivered = false;
    // The item is still queued when the other end closes, so closing either end has to discard
    // what the opposite end has sent.
    Worlds.ServerConnection->SendToRemote(TEXT("Lost"), [&bDelivered](UNetConnection&) { bDelivered = true; });
    Worlds.ClientConnection->Close();

    EXPECT_EQ(Worlds.ServerConnection->GetConnectionState(), USOCK_Closed);
    EXPECT_EQ(Worlds.ClientConnection->GetConnectionState(), USOCK_Closed);
    EXPECT_EQ(Worlds.Client->GetNetDriver()->ServerConnection, nullptr);
    EXPECT_TRUE(Worlds.Server->GetNetDriver()->ClientConnections.IsEmpty());
    // Capturing starts after the close, so the one message found must come from the send that
    // follows.
    FLogCapture Capture;
    EXPECT_FALSE(Worlds.ServerConnection->SendToRemote(TEXT("Refused"), [](UNetConnection&) {}));
    EXPECT_EQ(Capture.CountContaining(TEXT("Refused")), 1);
    // A tick is when the queued item would have arrived, so the flag means nothing until it has
    // passed.
    Worlds.Session.Tick();
    EXPECT_FALSE(bDelivered);
}

TEST(Host_NetConnection, AWorldGoingAwayClosesItsPeersEnd)
{
    FTwoWorlds Worlds(true);
    ASSERT_TRUE(Worlds.Connect());
    // The server is the second world here, so the session's own world is the one left to notice
    // that its peer has gone.
    Worlds.Server->DestroyWorld();
    EXPECT_EQ(Worlds.ServerConnection->GetConnectionState(), USOCK_Closed);
    EXPECT_EQ(Worlds.Client->GetNetDriver()->ServerConnection, nullptr);
    // Nothing is checked afterwards; the point is that the engine can still tick with one world of
    // the pair destroyed.
    Worlds.Session.Tick();
}

TEST(Host_NetConnection, TheServersControllerOfAClientIsReachedThroughItsConnection)
{
    FTwoWorlds Worlds(true);
    ASSERT_TRUE(Worlds.Connect());
    APlayerController* RemoteController = Worlds.Server->SpawnActor<APlayerController>();
    ACharacter* RemoteCharacter = Worlds.Server->SpawnActor<ACharacter>();
    FActorSpawnParameters OwnedByCharacter;
    OwnedByCharacter.Owner = RemoteCharacter;
    // The tool knows nothing but its owner, so its connection is found in steps: tool to
    // character, character to the controller possessing it, controller to its player.
    AActor* Tool = Worlds.Server->SpawnActor<AActor>(OwnedByCharacter);
    RemoteController->Possess(RemoteCharacter);
    // Giving the controller a connection as its player makes it remote, and links the connection
    // back to it as both its controller and its owning actor.
    RemoteController->SetPlayer(Worlds.ClientConnection);

    EXPECT_FALSE(RemoteController->IsLocalController());
    EXPECT_FALSE(RemoteCharacter->IsLocallyControlled());
    EXPECT_EQ(Worlds.ClientConnection->PlayerController, RemoteController);
    EXPECT_EQ(Worlds.ClientConnection->OwningActor, RemoteController);
    EXPECT_EQ(RemoteController->GetNetConnection(), Worlds.ClientConnection);
    EXPECT_EQ(RemoteCharacter->GetNetConnection(), Worlds.ClientConnection);
    EXPECT_EQ(Tool->GetNetConnection(), Worlds.ClientConnection) << "through its owner";
}

TEST(Host_NetConnection, AClientsOwnControllerReachesTheServerThroughTheServerConnection)
{
    FTwoWorlds Worlds(true);
    APlayerController* Controller = Worlds.Client->SpawnActor<APlayerController>();
    ACharacter* Character = Worlds.Client->SpawnActor<ACharacter>();
    Controller->Possess(Character);
    // The player here is a local one and not a connection, so the lookup has to go on to the
    // world's net driver, which has no server connection until the worlds are joined.
    Controller->SetPlayer(Worlds.Session.GameInstance->CreateLocalPlayer());
    EXPECT_EQ(Controller->GetNetConnection(), nullptr) << "not connected yet";

    ASSERT_TRUE(Worlds.Connect());
    EXPECT_TRUE(Character->IsLocallyControlled());
    // Neither actor was touched after joining, so the connection must be looked up at the time of
    // the call and not remembered from when the player was set.
    EXPECT_EQ(Controller->GetNetConnection(), Worlds.ServerConnection);
    EXPECT_EQ(Character->GetNetConnection(), Worlds.ServerConnection);
}
