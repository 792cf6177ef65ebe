#include "ArcwrightTestSession.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "Hologram/KSHologram.h"
#include "Loader/ModLoader.h"
#include "Network/ModNetworkHandler.h"
#include "Patching/PatchPoint.h"
#include "Player/KSCharacterPlayer.h"

namespace
{
    // The same type is used to send extra messages and to look up the registered entry; its two
    // parts reappear as Arcwright:999 in the descriptions below, which are compared as whole
    // strings.
    const FMessageType HandshakeMessage{TEXT("Arcwright"), 999};
    const TCHAR* const Hello = TEXT("Mod message Arcwright:999 to the server: Hello from client!");
    const TCHAR* const Reply = TEXT("Mod message Arcwright:999 to the client: Server also has the mod!");
    const TCHAR* const TimeoutWarning = TEXT("No server mod reply => we remain client-only => hooking now");
}

// This game is the client; the server is a game instance of its own beside it, as another process would be,
// with or without the module.
class Arcwright_PresenceHandshake : public FArcwrightTest
{
protected:
    void StartClient()
    {
        FArcwrightContent Content;
        Content.NetMode = NM_Client;
        StartGame(Content);
    }

    UWorld* StartServer(ENetMode NetMode, bool bWithModule)
    {
        // The list is copied before the reset empties the loader. The server's world then starts
        // without the module, and the mods are loaded back from the copy afterwards.
        const TArray<FModContent> Mods = FModLoader::Get().GetLoadedMods();
        if (!bWithModule)
        {
            FModLoader::Get().ResetForTests();
        }
        UWorld* const Server = UWorld::CreateWorld(GEngine->CreateGameInstance(), NetMode);
        Server->BeginPlay();
        for (const FModContent& Mod : Mods)
        {
            FModLoader::Get().LoadModContent(Mod);
        }
        return Server;
    }

    // Needs both worlds running, so StartClient and StartServer come first. A failed join is
    // reported with EXPECT because ASSERT cannot be used in a function that returns a value.
    UNetConnection* Join(UWorld* Server)
    {
        UNetConnection* const Connection =
            GEngine->GetEngineSubsystem<UModNetworkHandler>()->JoinClientToServer(World(), Server);
        EXPECT_NE(Connection, nullptr);
        return Connection;
    }

    // Half-second ticks, which the timer clock adds up exactly.
    void TickSeconds(float Seconds) { Tick(int32(Seconds / 0.5f), 0.5f); }

    // The result of Find is used without a null check, so the name has to match the patch point's
    // name exactly.
    static bool IsModeSwitchHooked()
    {
        return FPatchPoint::Find(TEXT("AKSBuildGun::Server_SetCurrentBuildGunMode"))->IsPatched();
    }

    // The client's gun and the server's gun it stands for.
    void PairGuns(UWorld* Server)
    {
        ClientGun = SpawnPlayer().BuildGun;
        ServerGun = Server->SpawnActor<AKSBuildGun>();
        ASSERT_TRUE(UNetDriver::PairReplicatedObjects(ClientGun, ServerGun));
    }

    // What the server's gun is switched to after the client asked for Mode.
    UClass* RequestMode(UClass* Mode)
    {
        // Clearing the server's gun first keeps a mode from an earlier request from passing as the
        // result of this one. A null return therefore means that the request did not arrive. The
        // two ticks give the call time to cross the connection.
        ServerGun->Server_SetCurrentBuildGunMode(nullptr);
        ClientGun->Server_SetCurrentBuildGunMode(Mode);
        Tick(2);
        return ServerGun->GetCurrentBuildGunMode().Get();
    }

    // Both stay null until PairGuns has run, and RequestMode uses them unchecked.
    AKSBuildGun* ClientGun = nullptr;
    AKSBuildGun* ServerGun = nullptr;
};

// The flag is still true right after the join, which shows that the client assumes the worst until
// the reply is read. Two ticks are enough for the hello to arrive and the reply to come back.
TEST_F(Arcwright_PresenceHandshake, AServerWithTheModuleConfirmsAndTheClientIsNotClientOnly)
{
    StartClient();
    UWorld* const Server = StartServer(NM_DedicatedServer, true);
    UNetConnection* const Connection = Join(Server);
    EXPECT_TRUE(Module()->bClientOnly);
    Tick(2);
    EXPECT_EQ(Server->GetNetDriver()->ClientConnections[0]->GetDeliveredDescriptions(), TArray<FString>{Hello});
    EXPECT_EQ(Connection->GetDeliveredDescriptions(), TArray<FString>{Reply});
    EXPECT_FALSE(Module()->bClientOnly);

    // Six more half-second ticks go well past the two-second limit. No warning and no hook by then
    // means that the reply also put an end to the pending time-out.
    TickSeconds(3.0f);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TimeoutWarning), 0);
    EXPECT_EQ(Module()->ServerModeHookHandle, 0u);
    EXPECT_FALSE(IsModeSwitchHooked());
    PairGuns(Server);
    EXPECT_EQ(RequestMode(CurvedBuildModeClass()), CurvedBuildModeClass());
}

TEST_F(Arcwright_PresenceHandshake, WithoutAReplyIn2SecondsTheClientKeepsTheModesRequestsFromTheServer)
{
    StartClient();
    UWorld* const Server = StartServer(NM_DedicatedServer, false);
    Join(Server);
    PairGuns(Server);
    // Three ticks bring the clock to 1.5 seconds, just short of the limit, so nothing may have
    // happened yet. The fourth tick below reaches 2.0 exactly and triggers the warning and the
    // hook.
    TickSeconds(1.5f);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TimeoutWarning), 0);
    EXPECT_FALSE(IsModeSwitchHooked());

    TickSeconds(0.5f);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TimeoutWarning), 1);
    EXPECT_TRUE(Module()->bClientOnly);
    EXPECT_NE(Module()->ServerModeHookHandle, 0u);

    // The module's own mode is held back, so the server's gun keeps the null that RequestMode gave
    // it. The game's mode passes through the same hook, which shows that the hook filters by mode
    // and does not block the switch altogether.
    EXPECT_EQ(RequestMode(CurvedBuildModeClass()), nullptr);
    EXPECT_EQ(RequestMode(UKSBuildGunModeDescriptor::StaticClass()), UKSBuildGunModeDescriptor::StaticClass());
    // Five further seconds would show a time-out that repeats; the count has to stay at one.
    TickSeconds(5.0f);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TimeoutWarning), 1);
}

// A long first frame lets the time-out pass before the reply is read; the reply still ends the client-only mode.
TEST_F(Arcwright_PresenceHandshake, AReplyAfterTheTimeoutStillEndsTheClientOnlyMode)
{
    StartClient();
    UWorld* const Server = StartServer(NM_DedicatedServer, true);
    Join(Server);
    PairGuns(Server);
    // A single tick of two seconds makes the time-out due within the first frame, before the
    // server's answer can be read.
    Tick(1, 2.0f);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TimeoutWarning), 1);
    EXPECT_TRUE(IsModeSwitchHooked());

    // The next tick delivers the reply, which has to undo the hook as well as clear the flag;
    // otherwise the module's mode would still be withheld from a server that knows it.
    Tick(1);
    EXPECT_FALSE(Module()->bClientOnly);
    EXPECT_EQ(Module()->ServerModeHookHandle, 0u);
    EXPECT_FALSE(IsModeSwitchHooked());
    EXPECT_EQ(RequestMode(CurvedBuildModeClass()), CurvedBuildModeClass());
}

// What one server said must not carry over to the next: each join starts client-only and waits for its own reply.
TEST_F(Arcwright_PresenceHandshake, ANewJoinForgetsTheReplyOfTheServerBefore)
{
    StartClient();
    UNetConnection* const First = Join(StartServer(NM_DedicatedServer, true));
    Tick(2);
    ASSERT_FALSE(Module()->bClientOnly);
    First->Close();

    UWorld* const Without = StartServer(NM_DedicatedServer, false);
    Join(Without);
    EXPECT_TRUE(Module()->bClientOnly);
    PairGuns(Without);
    TickSeconds(1.5f);
    EXPECT_TRUE(Module()->bClientOnly);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TimeoutWarning), 0);

    TickSeconds(0.5f);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TimeoutWarning), 1);
    EXPECT_TRUE(Module()->bClientOnly);
    EXPECT_TRUE(IsModeSwitchHooked());
    EXPECT_EQ(RequestMode(CurvedBuildModeClass()), nullptr);
}

TEST_F(Arcwright_PresenceHandshake, ADedicatedServerAnswersAnyTextOfTheType)
{
    StartClient();
    UNetConnection* const Connection = Join(StartServer(NM_DedicatedServer, true));
    Tick(2);
    const TCHAR* const Texts[] = {TEXT(""), TEXT("Anything at all"), TEXT("Hello from client!")};
    // The client's own hello has already been answered once, so counting starts at one and the
    // three texts must bring it to 2, 3 and 4. ASSERT stops the loop at the first missing reply,
    // before Last could return an older one.
    int32 Replies = 1;
    for (const TCHAR* const Text : Texts)
    {
        UModNetworkHandler::SendMessage(Connection, HandshakeMessage, Text);
        Tick(2);
        ASSERT_EQ(Connection->GetDeliveredDescriptions().Num(), ++Replies) << FString(Text).ToUtf8();
        EXPECT_EQ(Connection->GetDeliveredDescriptions().Last(), Reply);
    }
}

// The hello does arrive, so the empty list on the client's side means silence and not a lost
// message. After four half-second ticks the client treats this server like one without the module.
TEST_F(Arcwright_PresenceHandshake, AListenServerNeverAnswers)
{
    StartClient();
    UWorld* const Server = StartServer(NM_ListenServer, true);
    UNetConnection* const Connection = Join(Server);
    TickSeconds(2.0f);
    EXPECT_EQ(Server->GetNetDriver()->ClientConnections[0]->GetDeliveredDescriptions(), TArray<FString>{Hello});
    EXPECT_TRUE(Connection->GetDeliveredDescriptions().IsEmpty());
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TimeoutWarning), 1);
    EXPECT_TRUE(Module()->bClientOnly);
}

// Only a dedicated server handles the messages as a server; every other game waits for a server's reply.
TEST_F(Arcwright_PresenceHandshake, EachRoleHandlesTheMessagesOnItsOwnSide)
{
    struct FCase
    {
        ENetMode NetMode;
        bool bServerHandled;
    };
    const FCase Cases[] = {
        {NM_Standalone, false}, {NM_DedicatedServer, true}, {NM_ListenServer, false}, {NM_Client, false}};
    for (const FCase& Case : Cases)
    {
        FArcwrightContent Content;
        Content.NetMode = Case.NetMode;
        StartGame(Content);
        // The side is set for the game instance just started and lasts until the end of the loop
        // body, so the lookup of the entry falls within it.
        UModNetworkHandler::FScopedSide Side(Session->GameInstance);
        const FMessageEntry& Entry =
            GEngine->GetEngineSubsystem<UModNetworkHandler>()->RegisterMessageType(HandshakeMessage);
        EXPECT_EQ(Entry.bServerHandled, Case.bServerHandled) << int(Case.NetMode);
        EXPECT_EQ(Entry.bClientHandled, !Case.bServerHandled) << int(Case.NetMode);
        // The test binds nothing itself, so a bound delegate shows that the returned entry is the
        // one the module set up at start-up.
        EXPECT_TRUE(Entry.MessageReceived.IsBound()) << int(Case.NetMode);
    }
}

// A second start-up would say hello twice and leave a second time-out behind.
TEST_F(Arcwright_PresenceHandshake, ASecondStartUpSaysHelloOnce)
{
    StartClient();
    // StartGame has already run the start-up, so this event is the second one. The server has no
    // module, which lets the time-out run out and makes a duplicate timer visible as a second
    // warning.
    Module()->DispatchLifecycleEvent(ELifecyclePhase::POST_INITIALIZATION);
    UWorld* const Server = StartServer(NM_DedicatedServer, false);
    Join(Server);
    TickSeconds(2.0f);
    EXPECT_EQ(Server->GetNetDriver()->ClientConnections[0]->GetDeliveredDescriptions(), TArray<FString>{Hello});
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TimeoutWarning), 1);
}

// The mode switch is hooked at most once, so that the one handler the module knows of is the one it removes.
TEST_F(Arcwright_PresenceHandshake, ClientOnlyStatusHooksTheModeSwitchOnceAndUnhooksIt)
{
    StartGame();
    AKSBuildGun* const Gun = SpawnPlayer().BuildGun;
    // The repeated true is the point of the sequence: if it added a second hook, the single false
    // could remove just one of them and the final check would still find the function patched.
    const bool Steps[] = {true, true, false};
    for (const bool bClientOnly : Steps)
    {
        Module()->HandleClientOnlyStatus(bClientOnly);
        EXPECT_EQ(Module()->bClientOnly, bClientOnly);
        // Each step starts from null, so the curved mode left by an earlier switch cannot be
        // mistaken for a request that got through.
        Gun->Server_SetCurrentBuildGunMode(nullptr);
        Gun->Server_SetCurrentBuildGunMode(CurvedBuildModeClass());
        EXPECT_EQ(Gun->GetCurrentBuildGunMode().Get(), bClientOnly ? nullptr : CurvedBuildModeClass());
    }
    EXPECT_FALSE(IsModeSwitchHooked());
}

// Without a mode from the content no request is taken for the module's.
TEST_F(Arcwright_PresenceHandshake, WithoutTheContentsModeNoRequestIsKept)
{
    FArcwrightContent Content;
    Content.bCurvedBuildMode = false;
    StartGame(Content);
    AKSBuildGun* const Gun = SpawnPlayer().BuildGun;
    // The gun gets a mode before the hook exists. The null request that follows would equal an
    // unset mode class in a plain comparison; if it were withheld for that reason, the gun would
    // still show the curved mode.
    Gun->Server_SetCurrentBuildGunMode(CurvedBuildModeClass());
    Module()->HandleClientOnlyStatus(true);
    Gun->Server_SetCurrentBuildGunMode(nullptr);
    EXPECT_EQ(Gun->GetCurrentBuildGunMode().Get(), nullptr);
}

class Arcwright_ConstructCheck : public FArcwrightTest
{
};

// The server cannot check the pieces of the module's mode as the game checks a hologram; it lets them pass.
TEST_F(Arcwright_ConstructCheck, ADedicatedServerPassesHologramsOfAGunInTheMode)
{
    struct FCase
    {
        ENetMode NetMode;
        UClass* GunMode;
        bool bCanConstruct;
    };
    // One row meets both conditions, a dedicated server and the curved mode; each other row breaks
    // one of them and has to get the game's refusal.
    const FCase Cases[] = {
        {NM_DedicatedServer, CurvedBuildModeClass(), true},
        {NM_DedicatedServer, UKSBuildGunModeDescriptor::StaticClass(), false},
        {NM_DedicatedServer, nullptr, false},
        {NM_Standalone, CurvedBuildModeClass(), false},
    };
    for (const FCase& Case : Cases)
    {
        FArcwrightContent Content;
        Content.NetMode = Case.NetMode;
        StartGame(Content);
        const FArcwrightPlayer Player = SpawnPlayer(false);
        Player.BuildGun->Server_SetCurrentBuildGunMode(Case.GunMode);
        // An invalid material makes the game itself refuse, so a true answer can come from the
        // module alone. With the valid material below, each case must pass, which shows that the
        // module never turns a yes into a no.
        Player.Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
        EXPECT_EQ(Player.Hologram->CanConstruct(), Case.bCanConstruct)
            << int(Case.NetMode) << " " << (Case.GunMode ? Case.GunMode->GetName().ToUtf8() : std::string("none"));
        Player.Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Valid);
        EXPECT_TRUE(Player.Hologram->CanConstruct());
    }
}

TEST_F(Arcwright_ConstructCheck, WithoutABuildGunTheGameDecides)
{
    FArcwrightContent Content;
    Content.NetMode = NM_DedicatedServer;
    StartGame(Content);
    // This hologram is spawned bare, with no instigator to lead to a gun. The module logs the
    // broken link and leaves the game's refusal in place, even on a dedicated server.
    AKSHologram* const Hologram = World()->SpawnActor<AKSHologram>();
    Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
    EXPECT_FALSE(Hologram->CanConstruct());
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("'ConstructionInstigator' is null")});
}
