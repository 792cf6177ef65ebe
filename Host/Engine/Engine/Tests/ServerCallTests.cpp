/*
 * Checks calls that a client makes on an actor and that run on the server's counterpart of it. A
 * call made in a client world is packed with its arguments, sent over the loopback connection and
 * run at the next host tick, with object arguments exchanged for their paired server objects; in
 * other net modes it runs at once. Objects have to be paired before a call can reach or name them,
 * and the tests cover what is dropped or turned to null when a pair, a connection or an object is
 * lacking.
 */
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineTestSession.h"
#include "EngineTestTypes.h"
#include "Logging/LogSink.h"
#include "ServerCallTestTypes.h"

#include <gtest/gtest.h>

namespace
{
    // Takes the world as a parameter because these tests spawn in several worlds. Names are fixed
    // since the warnings and delivery descriptions quote them.
    template <class T>
    T* SpawnNamed(UWorld* World, const TCHAR* Name)
    {
        FActorSpawnParameters Parameters;
        Parameters.Name = Name;
        return World->SpawnActor<T>(Parameters);
    }

    // A client world (the session's) joined to a dedicated server world.
    struct FJoinedWorlds
    {
        // Comes before Client, whose initialiser reads the world this session made.
        FEngineTestSession Session{NM_Client};
        UWorld* Client = Session.World;
        UWorld* Server = nullptr;

        FJoinedWorlds()
        {
            Server = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_DedicatedServer);
            Server->BeginPlay();
            // Locals are enough: the net drivers hold the connections, and a test that needs one
            // asks its world's driver.
            UNetConnection* ServerConnection = nullptr;
            UNetConnection* ClientConnection = nullptr;
            // A fatal assertion returns from the function it is in, which a constructor does not
            // allow, so a failed join is reported and the test goes on.
            EXPECT_TRUE(UNetDriver::ConnectLoopback(Client, Server, ServerConnection, ClientConnection));
        }

        // What the server spawned and the client got as its stand-in, paired as replication would pair them.
        template <class T>
        TPair<T*, T*> SpawnReplicated(const TCHAR* Name)
        {
            // Spawning in both worlds does not link the actors; the pairing call does. The pair is
            // returned with the client's actor first.
            T* ServerActor = SpawnNamed<T>(Server, Name);
            T* ClientActor = SpawnNamed<T>(Client, Name);
            EXPECT_TRUE(UNetDriver::PairReplicatedObjects(ClientActor, ServerActor));
            return {ClientActor, ServerActor};
        }
    };

    // The label is a temporary that is gone once this returns, so a call that waits for a tick
    // must hold its own copy of the text.
    void CallConfigure(AServerCallActor* Target, AActor* Other, const FServerCallPayload& Payload = {})
    {
        Target->Server_Configure(3, FString(TEXT("built at ")) + TEXT("dusk"), Other, AEventActor::StaticClass(),
                                 Payload);
    }

    // Category, severity and text must all match, so the same words logged elsewhere do not count.
    bool HasNetWarning(const FLogCapture& Capture, const TCHAR* Message)
    {
        return Capture.Contains(TEXT("LogNet"), ELogVerbosity::Warning, Message);
    }
}

TEST(Host_ServerCall, AClientsCallRunsOnTheServersActorATickLaterWithItsArguments)
{
    FJoinedWorlds Worlds;
    const auto [ClientGun, ServerGun] = Worlds.SpawnReplicated<AServerCallActor>(TEXT("Gun"));
    const auto [ClientOther, ServerOther] = Worlds.SpawnReplicated<AEventActor>(TEXT("Other"));

    FServerCallPayload Payload;
    Payload.Text = TEXT("payload");
    Payload.Actor = ClientOther;
    // The null element shows that the array keeps its length and order while its objects are
    // exchanged.
    Payload.Actors = {ClientOther, nullptr};
    CallConfigure(ClientGun, ClientOther, Payload);
    // Clearing the caller's payload before the tick proves that the call took its values when it
    // was made and does not refer back to this variable.
    Payload = FServerCallPayload();
    const uint64 SentFrame = UEngine::GetHostFrameNumber();
    EXPECT_TRUE(ClientGun->Calls.IsEmpty()) << "a client's server call does not run on the client";
    EXPECT_TRUE(ServerGun->Calls.IsEmpty()) << "nor on the server before a tick";

    // The call is due on the first tick, at SentFrame + 1; the second would show it running twice.
    Worlds.Session.Tick();
    Worlds.Session.Tick();
    ASSERT_EQ(ServerGun->Calls.Num(), 1);
    const FServerCallRecord& Call = ServerGun->Calls[0];
    EXPECT_EQ(Call.World, Worlds.Server);
    EXPECT_EQ(Call.HostFrame, SentFrame + 1);
    EXPECT_EQ(Call.Count, 3);
    EXPECT_EQ(Call.Label, TEXT("built at dusk"));
    // The client passed its own actor, and the server must see the partner of that actor and not
    // the client's object. The same holds inside the payload and its array.
    EXPECT_EQ(Call.Other, ServerOther);
    EXPECT_EQ(Call.Class, AEventActor::StaticClass());
    EXPECT_EQ(Call.Payload.Text, TEXT("payload"));
    EXPECT_EQ(Call.Payload.Actor, ServerOther);
    ASSERT_EQ(Call.Payload.Actors.Num(), 2);
    EXPECT_EQ(Call.Payload.Actors[0], ServerOther);
    EXPECT_EQ(Call.Payload.Actors[1], nullptr);
    EXPECT_TRUE(ClientGun->Calls.IsEmpty());
    // The server's connection to this client is the receiving end, so the delivered call is listed
    // there under its function and object names.
    EXPECT_EQ(FString::Join(Worlds.Server->GetNetDriver()->ClientConnections[0]->GetDeliveredDescriptions(),
                            TEXT(", ")),
              TEXT("Server_Configure on Gun"));
}

TEST(Host_ServerCall, StandaloneAndServerWorldsRunTheCallAtOnce)
{
    for (const ENetMode NetMode : {NM_Standalone, NM_DedicatedServer, NM_ListenServer})
    {
        // A new session for each mode, as the net mode is fixed when the world is made.
        FEngineTestSession Session(NetMode);
        AServerCallActor* Gun = Session.SpawnNamed<AServerCallActor>(TEXT("Gun"));
        AEventActor* Other = Session.SpawnNamed<AEventActor>(TEXT("Other"));

        CallConfigure(Gun, Other);
        ASSERT_EQ(Gun->Calls.Num(), 1) << "net mode " << int32(NetMode);
        EXPECT_EQ(Gun->Calls[0].Other, Other);
        EXPECT_EQ(Gun->Calls[0].Label, TEXT("built at dusk"));
        EXPECT_EQ(Gun->Calls[0].World, Session.World);
        // Running at once must not also leave a queued copy that a tick would run again.
        Session.Tick();
        EXPECT_EQ(Gun->Calls.Num(), 1) << "net mode " << int32(NetMode);
    }
}

TEST(Host_ServerCall, ACallWithoutAPairedTargetOrAConnectionIsDroppedWithAWarning)
{
    {
        FJoinedWorlds Worlds;
        const auto [ClientGun, ServerGun] = Worlds.SpawnReplicated<AServerCallActor>(TEXT("Gun"));
        // Spawned in the client world without a partner. The paired gun next to it shows that the
        // call does not land on another actor of the same class.
        AServerCallActor* Lone = SpawnNamed<AServerCallActor>(Worlds.Client, TEXT("Lone"));
        FLogCapture Capture;

        CallConfigure(Lone, nullptr);
        Worlds.Session.Tick();
        EXPECT_TRUE(
            HasNetWarning(Capture, TEXT("Dropped the call Server_Configure on Lone: the object has no net id")));
        EXPECT_TRUE(Lone->Calls.IsEmpty());
        EXPECT_TRUE(ServerGun->Calls.IsEmpty());
    }
    {
        // This client world was never joined to a server, so the call fails when it is made and
        // the warning is there without a tick.
        FEngineTestSession Session(NM_Client);
        AServerCallActor* Gun = Session.SpawnNamed<AServerCallActor>(TEXT("Gun"));
        FLogCapture Capture;

        CallConfigure(Gun, nullptr);
        EXPECT_TRUE(
            HasNetWarning(Capture, TEXT("Dropped the call of Server_Configure on Gun: the world was never connected")));
        EXPECT_TRUE(Gun->Calls.IsEmpty());
    }
}

TEST(Host_ServerCall, AnArgumentWithoutAPairArrivesAsNullWithAWarning)
{
    FJoinedWorlds Worlds;
    const auto [ClientGun, ServerGun] = Worlds.SpawnReplicated<AServerCallActor>(TEXT("Gun"));
    // The target has a pair and this argument does not, so the call still goes through and loses
    // just the one value.
    AEventActor* ClientOnly = SpawnNamed<AEventActor>(Worlds.Client, TEXT("ClientOnly"));
    FLogCapture Capture;

    CallConfigure(ClientGun, ClientOnly);
    // Checked before the tick, because the missing pair is noticed while the arguments are packed
    // on the client.
    EXPECT_TRUE(HasNetWarning(Capture,
                              TEXT("The call Server_Configure on Gun passes ClientOnly as null: it has no net id")));
    Worlds.Session.Tick();
    ASSERT_EQ(ServerGun->Calls.Num(), 1);
    EXPECT_EQ(ServerGun->Calls[0].Other, nullptr);
    EXPECT_EQ(ServerGun->Calls[0].Class, AEventActor::StaticClass()) << "a class is the process's own";
}

TEST(Host_ServerCall, WhatTheServerDestroysBeforeTheCallArrivesIsNotReached)
{
    FJoinedWorlds Worlds;
    const auto [ClientGun, ServerGun] = Worlds.SpawnReplicated<AServerCallActor>(TEXT("Gun"));
    const auto [ClientOther, ServerOther] = Worlds.SpawnReplicated<AEventActor>(TEXT("Other"));

    CallConfigure(ClientGun, ClientOther);
    // Destroyed after the call was sent and before it arrives. The argument is looked up on
    // arrival, so it comes through as null and the call still runs.
    ServerOther->Destroy();
    Worlds.Session.Tick();
    ASSERT_EQ(ServerGun->Calls.Num(), 1);
    EXPECT_EQ(ServerGun->Calls[0].Other, nullptr) << "an argument destroyed on the way";

    FLogCapture Capture;
    CallConfigure(ClientGun, nullptr);
    // This time the target itself goes while the call is on its way, so the whole call is dropped
    // with a warning and the count stays at the one from the first part.
    ServerGun->Destroy();
    Worlds.Session.Tick();
    EXPECT_TRUE(HasNetWarning(Capture,
                              TEXT("Dropped the call Server_Configure on Gun: its object is gone on the server")));
    EXPECT_EQ(ServerGun->Calls.Num(), 1);
}

TEST(Host_ServerCall, PairingTakesOneClassFromAClientWorldAndTheServerWorldItIsJoinedTo)
{
    FJoinedWorlds Worlds;
    AServerCallActor* ClientGun = SpawnNamed<AServerCallActor>(Worlds.Client, TEXT("Gun"));
    AServerCallActor* ServerGun = SpawnNamed<AServerCallActor>(Worlds.Server, TEXT("Gun"));
    AServerCallActor* OtherServerGun = SpawnNamed<AServerCallActor>(Worlds.Server, TEXT("OtherGun"));
    AServerCallActor* OtherClientGun = SpawnNamed<AServerCallActor>(Worlds.Client, TEXT("OtherGun"));
    AEventActor* ClientActor = SpawnNamed<AEventActor>(Worlds.Client, TEXT("Actor"));
    // A client world that is left without a connection, so its gun fails on that ground although
    // its class matches.
    UWorld* Unjoined = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_Client);
    AServerCallActor* UnjoinedGun = SpawnNamed<AServerCallActor>(Unjoined, TEXT("Gun"));

    struct FPairCase
    {
        UObject* ClientObject;
        UObject* ServerObject;
        bool bPaired;
        const char* What;
    };
    // The order of the rows matters. The first makes the pair that the "paired already" rows run
    // into, and repeating it is accepted. A refused row must leave its objects unpaired, so
    // OtherServerGun can serve in later rows that have to fail for their own reason.
    const FPairCase Cases[] = {
        {ClientGun, ServerGun, true, "a client actor with its server actor"},
        {ClientGun, ServerGun, true, "the same pair again"},
        {ClientGun, OtherServerGun, false, "a client actor paired already"},
        {OtherClientGun, ServerGun, false, "a server actor paired already"},
        {ServerGun, ClientGun, false, "the server's actor first"},
        {ClientActor, OtherServerGun, false, "objects of different classes"},
        {OtherClientGun, ClientGun, false, "two objects of the client world"},
        {UnjoinedGun, OtherServerGun, false, "a client world joined to no server"},
        {nullptr, OtherServerGun, false, "no client object"},
    };
    for (const FPairCase& Case : Cases)
    {
        EXPECT_EQ(UNetDriver::PairReplicatedObjects(Case.ClientObject, Case.ServerObject), Case.bPaired) << Case.What;
    }
}
