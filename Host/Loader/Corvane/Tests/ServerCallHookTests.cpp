/*
 * Connects a client and a listen server in one process, pairs an actor on each side, and calls a
 * Server function on the client's actor with hooks installed. A call passes the before handlers,
 * is sent unless one of them cancels it, and runs on the server's actor in a later tick. The tests
 * compare what the handlers saw with the calls recorded by the two actors.
 */
#include "LoaderTestSession.h"

#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "EngineTestTypes.h"
#include "Patching/HookMacros.h"
#include "ServerCallTestTypes.h"

// Hooks on a Server function run where the game calls it: on the client, before the call is sent.
class Host_ServerCallHook : public FLoaderTestSession
{
protected:
    // The worlds are connected before the actors are paired, and the pairing is what lets a call
    // made on the client's gun arrive at the server's.
    void SetUp() override
    {
        FLoaderTestSession::SetUp();
        UWorld* Client = StartWorld(NM_Client);
        UWorld* Server = StartWorld(NM_ListenServer);
        UNetConnection* ServerConnection = nullptr;
        UNetConnection* ClientConnection = nullptr;
        ASSERT_TRUE(UNetDriver::ConnectLoopback(Client, Server, ServerConnection, ClientConnection));
        ClientGun = Client->SpawnActor<AServerCallActor>();
        ServerGun = Server->SpawnActor<AServerCallActor>();
        ASSERT_TRUE(UNetDriver::PairReplicatedObjects(ClientGun, ServerGun));
    }

    // Handlers may refer to locals of a test body that has already returned, so the hooks go
    // before the engine is stopped and nothing can call them during shutdown.
    void TearDown() override
    {
        FNativeHookManagerInternal::ResetForTests();
        FLoaderTestSession::TearDown();
    }

    // Only the class varies between calls, as that is what the cancelling handler decides on; the
    // label "mode" turns up in the expected text.
    void Configure(TSubclassOf<AActor> Class)
    {
        ClientGun->Server_Configure(1, TEXT("mode"), nullptr, Class, FServerCallPayload());
    }

    AServerCallActor* ClientGun = nullptr;
    AServerCallActor* ServerGun = nullptr;
};

TEST_F(Host_ServerCallHook, BeforeAndAfterHandlersSeeTheClientsCallOnceAsItIsMade)
{
    TArray<FString> Seen;
    const uint64 Before = HOOK_BEFORE(AServerCallActor::Server_Configure,
                                      [&Seen](auto&, AServerCallActor* Gun, int32, const FString& Label, AActor*,
                                              TSubclassOf<AActor>, const FServerCallPayload&) {
                                          // The net mode is logged as a number: NM_Client is 3,
                                          // which proves that the handler ran on the client's
                                          // actor.
                                          Seen.Add(FString::Printf(TEXT("before %s in net mode %d"), *Label,
                                                                   int32(Gun->GetNetMode())));
                                      });
    const uint64 After = HOOK_AFTER(AServerCallActor::Server_Configure,
                                    [&Seen](AServerCallActor* Gun, int32, const FString&, AActor*,
                                            TSubclassOf<AActor>, const FServerCallPayload&) {
                                        // The count is 0 even after the call, because the body
                                        // runs on the server's actor and not on this one.
                                        Seen.Add(FString::Printf(TEXT("after, %d calls ran on the client"),
                                                                 Gun->Calls.Num()));
                                    });
    ASSERT_NE(Before, 0u);
    ASSERT_NE(After, 0u);

    Configure(AEventActor::StaticClass());
    EXPECT_EQ(Seen, (TArray<FString>{TEXT("before mode in net mode 3"), TEXT("after, 0 calls ran on the client")}));
    // The call reaches the server's actor only during these ticks; the two entries seen so far
    // must not grow when it does.
    TickEngine(2);
    EXPECT_EQ(ServerGun->Calls.Num(), 1);
    EXPECT_EQ(Seen.Num(), 2) << "the server runs the received call past the hooks";
}

TEST_F(Host_ServerCallHook, ACancellingHandlerKeepsTheCallFromTheServer)
{
    ASSERT_NE(HOOK_BEFORE(AServerCallActor::Server_Configure,
                          [](auto& Scope, AServerCallActor*, int32, const FString&, AActor*,
                             TSubclassOf<AActor> Class, const FServerCallPayload&) {
                              // Cancelling just one class lets a second call through, so the test
                              // also shows that the hook does not block the function as a whole.
                              if (Class.Get() == AEventActor::StaticClass())
                              {
                                  Scope.Cancel();
                              }
                          }),
              0u);

    // The first call is cancelled and the second is not, so exactly one call, with the second
    // class, should arrive.
    Configure(AEventActor::StaticClass());
    Configure(AOtherEventActor::StaticClass());
    TickEngine(2);
    ASSERT_EQ(ServerGun->Calls.Num(), 1);
    EXPECT_EQ(ServerGun->Calls[0].Class, AOtherEventActor::StaticClass());
    // The connection's own list is checked as well: a cancelled call that was still sent would
    // appear here as a second entry after a comma.
    EXPECT_EQ(FString::Join(ServerGun->GetWorld()->GetNetDriver()->ClientConnections[0]->GetDeliveredDescriptions(),
                            TEXT(", ")),
              TEXT("Server_Configure on ") + ClientGun->GetName());
}
