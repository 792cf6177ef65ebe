/*
 * Checks how the world module passes a world's start and end on to the game instance module. The
 * tests start a game, set or read state on the game instance module, then unload the world through
 * the mod loader, dispatch a lifecycle phase or call OnWorldLoaded directly. Results are read back
 * from that state and from the captured log, so message texts and verbosities are part of what is
 * tested.
 */
#include "ArcwrightGameWorldModule.h"
#include "ArcwrightTestSession.h"
#include "Equipment/KSBuildGun.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Loader/ModLoader.h"
#include "Patching/HookMacros.h"
#include "Patching/PatchPoint.h"

class Arcwright_WorldModule : public FArcwrightTest
{
protected:
    // Looks the module up afresh in the current World(), so call it after StartGame. The cast
    // yields null if the loader has no such module for that world.
    UArcwrightGameWorldModule* WorldModule() const
    {
        return Cast<UArcwrightGameWorldModule>(FModLoader::Get().FindGameWorldModule(World(), TEXT("Arcwright")));
    }

    // Each call makes a new input action, so two mappings with the same key still differ. The
    // tests therefore compare keys and not whole mappings.
    static FEnhancedActionKeyMapping Mapping(const TCHAR* Key)
    {
        return FEnhancedActionKeyMapping(NewObject<UInputAction>(), FKey(Key));
    }
};

TEST_F(Arcwright_WorldModule, AWorldThatIsItsOwnServerEndsTheClientOnlyState)
{
    struct FCase
    {
        ENetMode NetMode;
        bool bClientOnly;
    };
    // Only the standalone and listen server worlds clear the flag. A dedicated server keeps it,
    // although it is a server too.
    const FCase Cases[] = {
        {NM_Standalone, false}, {NM_ListenServer, false}, {NM_DedicatedServer, true}, {NM_Client, true}};
    for (const FCase& Case : Cases)
    {
        // Without clearing, messages of earlier cases would add up and the counts of exactly 1
        // below would fail from the second case on.
        Log.Clear();
        FArcwrightContent Content;
        Content.NetMode = Case.NetMode;
        StartGame(Content);
        EXPECT_EQ(Module()->bClientOnly, Case.bClientOnly) << int(Case.NetMode);
        EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("UArcwrightGameWorldModule Initialised")), 1);
        EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("UArcwrightGameInstanceModule OnWorldLoaded")), 1);
    }
}

TEST_F(Arcwright_WorldModule, EachNewWorldOfAListenServerClearsTheClientOnlyStateAgain)
{
    FArcwrightContent Content;
    Content.NetMode = NM_ListenServer;
    StartGame(Content);
    // Starting the game has already cleared the flag, so it is set again by hand. A later false
    // can then only come from the phases dispatched here: construction must leave it alone,
    // post-initialisation must clear it.
    Module()->bClientOnly = true;
    WorldModule()->DispatchLifecycleEvent(ELifecyclePhase::CONSTRUCTION);
    EXPECT_TRUE(Module()->bClientOnly);
    WorldModule()->DispatchLifecycleEvent(ELifecyclePhase::POST_INITIALIZATION);
    EXPECT_FALSE(Module()->bClientOnly);
}

// The server mode switch is hooked only while a client's server lacks the module; a world that is its own
// server removes that handler, and a client world keeps it.
TEST_F(Arcwright_WorldModule, AWorldThatIsItsOwnServerRemovesTheServerModeHook)
{
    const ENetMode NetModes[] = {NM_Standalone, NM_Client};
    for (const ENetMode NetMode : NetModes)
    {
        FArcwrightContent Content;
        Content.NetMode = NetMode;
        StartGame(Content);
        int32 Calls = 0;
        const uint64 Handle = HOOK_BEFORE(AKSBuildGun::Server_SetCurrentBuildGunMode,
                                          [&Calls](auto&, AKSBuildGun*, TSubclassOf<UKSBuildGunModeDescriptor>) {
                                              ++Calls;
                                          });
        ASSERT_NE(Handle, 0u);
        Module()->ServerModeHookHandle = Handle;
        // StartGame ran before the handle existed, so the world-loaded step is repeated by hand to
        // let it see the handle.
        Module()->OnWorldLoaded();
        const bool bOwnServer = NetMode == NM_Standalone;
        EXPECT_EQ(Module()->ServerModeHookHandle, bOwnServer ? 0u : Handle) << int(NetMode);
        EXPECT_EQ(FPatchPoint::Find(TEXT("AKSBuildGun::Server_SetCurrentBuildGunMode"))->IsPatched(), !bOwnServer);
        // Calling the hooked function shows that the handler itself is gone, not just the stored
        // handle: the counter stays 0 in standalone and reaches 1 on a client.
        SpawnPlayer().BuildGun->Server_SetCurrentBuildGunMode(CurvedBuildModeClass());
        EXPECT_EQ(Calls, bOwnServer ? 0 : 1) << int(NetMode);
    }
}

TEST_F(Arcwright_WorldModule, UnloadingTheWorldPutsTheRemovedBindingsBack)
{
    StartGame();
    const FArcwrightPlayer Player = SpawnPlayer();
    UInputMappingContext* const Context = NewObject<UInputMappingContext>();
    Context->Mappings = {Mapping(TEXT("E"))};
    Player.BuildGun->MappingContext = Context;
    Module()->RemovedBindings = {Mapping(TEXT("R")), Mapping(TEXT("Q"))};

    FModLoader::Get().UnloadWorld(World());

    // The context starts with E alone. Restoring appends R and Q in their stored order, giving E,
    // R, Q.
    ASSERT_EQ(Context->Mappings.Num(), 3);
    EXPECT_EQ(Context->Mappings[1].Key, FKey(TEXT("R")));
    EXPECT_EQ(Context->Mappings[2].Key, FKey(TEXT("Q")));
    EXPECT_TRUE(Module()->RemovedBindings.IsEmpty());
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("UArcwrightGameWorldModule Destroyed")), 1);
    // The success message is logged as an error, so the tests that look at error messages also
    // notice a restore.
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("RestoreBaseBindings: Restored 2 mapping(s).")), 1);
}

TEST_F(Arcwright_WorldModule, BindingsStayRemovedWithoutAPlayerCharacter)
{
    StartGame();
    Module()->RemovedBindings = {Mapping(TEXT("R"))};
    // No player was spawned, so the restore finds no character. The removed binding has to stay in
    // the list instead of being dropped.
    FModLoader::Get().UnloadWorld(World());
    EXPECT_EQ(Module()->RemovedBindings.Num(), 1);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>{TEXT("PlayerCharacter is null, cannot restore bindings")});
}

TEST_F(Arcwright_WorldModule, NothingIsRestoredWhenNothingWasRemoved)
{
    StartGame();
    FModLoader::Get().UnloadWorld(World());
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

TEST_F(Arcwright_WorldModule, WithoutTheGameInstanceModuleNothingIsForwarded)
{
    FArcwrightContent Content;
    Content.bGameInstanceModule = false;
    StartGame(Content);
    FModLoader::Get().UnloadWorld(World());
    // The game start and the unload together log the missing instance twice.
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("'UArcwrightGameInstanceModule::Instance' is null")), 2);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("UArcwrightGameInstanceModule OnWorldLoaded")), 0);
}
