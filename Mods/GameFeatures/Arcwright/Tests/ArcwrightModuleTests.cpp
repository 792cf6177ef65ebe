/*
 * Checks how the module starts, which functions it hooks, and how it keeps its build gun, mode
 * handler and hologram lists. Most tests start a game with chosen content, call the module
 * directly and read its state and log. Starting the game runs the module's start-up, so content
 * has to be set before StartGame, while players, guns and handlers come after it.
 */
#include "ArcwrightTestSession.h"
#include "Crafting/KSRecipe.h"
#include "Engine/GameInstance.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSPillarHologram.h"
#include "Hologram/KSRampHologram.h"
#include "Hologram/KSWallHologram.h"
#include "Modules/ModuleManager.h"
#include "Patching/PatchPoint.h"
#include "UObject/ScriptClass.h"

class Arcwright_Module : public FArcwrightTest
{
protected:
    // A hook point that cannot be found counts as not patched. A misspelt id therefore fails a
    // check that expects a hook but passes one that expects none.
    static bool IsPatched(const TCHAR* HookId)
    {
        const FPatchPoint* const Point = FPatchPoint::Find(HookId);
        return Point != nullptr && Point->IsPatched();
    }
};

namespace
{
    // The hooks expected in any net mode once the content supplies its build mode. The same list
    // serves the test in which none may be installed, so a new hook added here is checked both
    // ways. The hook on CanConstruct depends on the net mode and is tested apart.
    const TCHAR* const HookIds[] = {
        TEXT("AKSHologram::GetSupportedBuildModes"),
        TEXT("UKSBuildGunStateBuild::EndState_Implementation"),
        TEXT("AKSFoundationHologram::SetHologramLocationAndRotation"),
        TEXT("AKSFoundationHologram::TrySnapToActor"),
        TEXT("AKSPillarHologram::SetHologramLocationAndRotation"),
        TEXT("AKSPillarHologram::TrySnapToActor"),
        TEXT("AKSWallHologram::TrySnapToActor"),
        TEXT("AKSWalkwayHologram::TrySnapToActor"),
        TEXT("AKSHologram::IsValidHitResult"),
        TEXT("UKSBuildGunStateBuild::GetHologramCost"),
        TEXT("UKSBuildGunStateBuild::OnActiveInputChanged"),
        TEXT("UKSBuildGunStateBuild::TickState_Implementation"),
        TEXT("UKSBuildGunStateBuild::PrimaryFire_Implementation"),
        TEXT("UKSBuildGunStateBuild::PrimaryFireRelease_Implementation"),
        TEXT("UKSBuildGunStateBuild::SecondaryFire_Implementation"),
        TEXT("AKSBuildableHologram::SnapToFloor"),
        TEXT("AKSBlueprintHologram::TrySnapToActor"),
    };
}

TEST_F(Arcwright_Module, LoadsAsAGameModuleAndStartsAtTheLoadersThirdPhase)
{
    StartGame();
    EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("Arcwright")));
    // Later lines call through the module, so a null one ends the test here.
    ASSERT_NE(Module(), nullptr);
    EXPECT_EQ(UArcwrightGameInstanceModule::Instance, Module());
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("UArcwrightGameInstanceModule Initialised")), 1);
    for (const TCHAR* const HookId : HookIds)
    {
        EXPECT_TRUE(IsPatched(HookId)) << FString(HookId).ToUtf8();
    }
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("SnapFix: buildable snapping hook installed")), 1);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("SnapFix: blueprint snapping hook installed")), 1);
}

// Only a dedicated server lets holograms in the mode pass the construct check; a client asks its server first.
TEST_F(Arcwright_Module, TheConstructCheckIsHookedOnlyOnADedicatedServer)
{
    // The dedicated server is second, so the two modes after it also show that a new game does not
    // keep the hook of the one before.
    const ENetMode NetModes[] = {NM_Standalone, NM_DedicatedServer, NM_ListenServer, NM_Client};
    for (const ENetMode NetMode : NetModes)
    {
        FArcwrightContent Content;
        Content.NetMode = NetMode;
        StartGame(Content);
        EXPECT_EQ(IsPatched(TEXT("AKSHologram::CanConstruct")), NetMode == NM_DedicatedServer) << int(NetMode);
        EXPECT_FALSE(IsPatched(TEXT("AKSBuildGun::Server_SetCurrentBuildGunMode"))) << int(NetMode);
    }
}

TEST_F(Arcwright_Module, EarlyPhasesDoNotStartTheModule)
{
    StartGame();
    // A second module object is used because the one in the session has already started. It gets
    // the build mode class, so a missing class cannot be the reason that nothing starts.
    UArcwrightGameInstanceModule* const Fresh = NewObject<UArcwrightGameInstanceModule>(Session->GameInstance);
    Fresh->CurvedBuildMode = CurvedBuildModeClass();
    Fresh->DispatchLifecycleEvent(ELifecyclePhase::CONSTRUCTION);
    Fresh->DispatchLifecycleEvent(ELifecyclePhase::INITIALIZATION);
    // The instance pointer still names the session's module and the start-up message was logged
    // once, by that module.
    EXPECT_EQ(UArcwrightGameInstanceModule::Instance, Module());
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("UArcwrightGameInstanceModule Initialised")), 1);
}

// A second start-up would hook every function again, and a second cost hook would square the cost.
TEST_F(Arcwright_Module, StartsUpOnceWhateverPhasesFollow)
{
    StartGame();
    // Sends the phases again to a module that has started; the counts below cover the whole
    // session and so must stay at one.
    Module()->DispatchLifecycleEvent(ELifecyclePhase::POST_INITIALIZATION);
    Module()->DispatchLifecycleEvent(ELifecyclePhase(3));
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("UArcwrightGameInstanceModule Initialised")), 1);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("SnapFix: buildable snapping hook installed")), 1);

    const FArcwrightPlayer Player = SpawnPlayer();
    Player.Hologram->SetRecipe(RecipeClass());
    UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);
    // Two previews and the hologram itself make three, and the first amount for them is 6. If the
    // cost were multiplied by a second hook as well, the amount would be larger.
    GivePreview(Handler, Player, 2);
    const TArray<FItemAmount> Cost = Player.BuildState->GetHologramCost();
    ASSERT_EQ(Cost.Num(), 3);
    EXPECT_EQ(Cost[0].Amount, 6);
}

TEST_F(Arcwright_Module, WithoutTheContentsBuildModeNoHookIsInstalled)
{
    FArcwrightContent Content;
    Content.bCurvedBuildMode = false;
    // On a dedicated server the construct check would normally be hooked too, so its absence here
    // is due to the missing build mode and not to the net mode.
    Content.NetMode = NM_DedicatedServer;
    Content.ConfigurationDefaults = TEXT(R"({ "CurvedFoundationSnapFix": false })");
    StartGame(Content);
    EXPECT_EQ(UArcwrightGameInstanceModule::Instance, Module());
    EXPECT_FALSE(IsPatched(TEXT("AKSHologram::CanConstruct")));
    EXPECT_EQ(Module()->SnapFixConfigProperty, nullptr) << "the snap-fix setting is not bound";
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("'CurvedBuildMode' is null")), 1);
    for (const TCHAR* const HookId : HookIds)
    {
        EXPECT_FALSE(IsPatched(HookId)) << FString(HookId).ToUtf8();
    }
    Tick();
    // The missing class stops the hooks but not the rest of the module: after a tick its seven
    // audio entries are there.
    EXPECT_EQ(Module()->AudioEventEntries.Num(), 7);
}

// The hooks stay for the rest of the process; they must not reach a module that is gone.
TEST_F(Arcwright_Module, TheInstanceGoesWithItsModule)
{
    StartGame();
    // Makes sure there was an instance to clear, as the last check would otherwise prove nothing.
    ASSERT_NE(UArcwrightGameInstanceModule::Instance, nullptr);
    EndGame();
    EXPECT_EQ(UArcwrightGameInstanceModule::Instance, nullptr);
}

TEST_F(Arcwright_Module, TheFirstRegisteredBuildGunStays)
{
    StartGame();
    const FArcwrightPlayer First = SpawnPlayer();
    const FArcwrightPlayer Second = SpawnPlayer();
    Module()->SetInstanceBuildGun(First.BuildGun);
    // The second gun is refused with a warning and does not replace the first.
    Module()->SetInstanceBuildGun(Second.BuildGun);
    EXPECT_EQ(Module()->BuildGun, First.BuildGun);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TEXT("Setting BuildGun for the first time")), 1);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TEXT("BuildGun already set")), 1);
}

TEST_F(Arcwright_Module, RefreshHandlersCancelsTheCurrentHandlerFirst)
{
    StartGame();
    const FArcwrightPlayer Player = SpawnPlayer();
    UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);
    // The handler is told to cancel before the module lets go of it. The second call finds no
    // handler, so the count of cancels stays at 1.
    Module()->RefreshHandlers(true);
    EXPECT_EQ(Handler->NumCancels, 1);
    EXPECT_EQ(Module()->CurrentModeHandler, nullptr);
    Module()->RefreshHandlers(true);
    EXPECT_EQ(Handler->NumCancels, 1);
}

TEST_F(Arcwright_Module, RefreshHandlersRefusesAnUnknownSubModeAndAMissingBuildGun)
{
    StartGame();
    struct FCase
    {
        uint8 SubType;
        bool bBuildGun;
        const TCHAR* Error;
    };
    // The case with 255 has no gun either, yet reports the subtype, so the subtype is checked
    // before the gun. The last two have a valid subtype and get as far as the missing gun.
    const FCase Cases[] = {
        {7, true, TEXT("Invalid mode subtype: 7")},
        {255, false, TEXT("Invalid mode subtype: 255")},
        {uint8(EArcformModeSubType::Zoop), false, TEXT("BuildGun is null, cannot create!")},
        {uint8(EArcformModeSubType::Circle), false, TEXT("BuildGun is null, cannot create!")},
    };
    const FArcwrightPlayer Player = SpawnPlayer();
    for (const FCase& Case : Cases)
    {
        Log.Clear();
        // Every case gets its own handler, so one cancel is expected each time. Even a refused
        // refresh cancels the old handler and leaves none behind.
        UArcwrightTestHandler* const Previous = MakeHandler();
        Module()->CurrentModeHandler = Previous;
        Module()->BuildGun = Case.bBuildGun ? Player.BuildGun : nullptr;
        Module()->CurrentSubType = EArcformModeSubType(Case.SubType);
        Module()->RefreshHandlers(false);
        EXPECT_EQ(Previous->NumCancels, 1) << FString(Case.Error).ToUtf8();
        EXPECT_EQ(Module()->CurrentModeHandler, nullptr) << FString(Case.Error).ToUtf8();
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{Case.Error});
    }
}

TEST_F(Arcwright_Module, PrimaryFireTriggeredGoesToTheHandler)
{
    StartGame();
    // With no handler registered yet the call must simply return; the count of 1 below belongs to
    // the second call.
    Module()->OnPrimaryFireTriggered(nullptr);
    const FArcwrightPlayer Player = SpawnPlayer();
    UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);
    Module()->OnPrimaryFireTriggered(nullptr);
    EXPECT_EQ(Handler->NumPrimaryFires, 1);
}

TEST_F(Arcwright_Module, CurrentZoopsCountTheHologramWithThePreview)
{
    StartGame();
    EXPECT_EQ(Module()->GetNumCurrentZoops(), 0);
    const FArcwrightPlayer Player = SpawnPlayer();
    UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);
    // A handler without a preview still counts zero. An empty preview counts one, for the hologram
    // alone, and four previews count five.
    EXPECT_EQ(Module()->GetNumCurrentZoops(), 0);
    GivePreview(Handler, Player, 0);
    EXPECT_EQ(Module()->GetNumCurrentZoops(), 1);
    GivePreview(Handler, Player, 4);
    EXPECT_EQ(Module()->GetNumCurrentZoops(), 5);
}

TEST_F(Arcwright_Module, ValidHologramsAreOfAListedClassOrDeriveFromOne)
{
    // Stands for a hologram class made by content: it is in no list itself and is valid only
    // through its parent.
    UClass* const ScriptFoundation = CreateScriptClass(AKSFoundationHologram::StaticClass(), TEXT("Holo_Foundation"),
                                                       CreatePackage(TEXT("/Game/ArcwrightHologramList")));
    FArcwrightContent Content;
    // The null entry must be skipped, and UObject must not count as a match although every
    // hologram derives from it: the wall hologram stays invalid.
    Content.TargetHologramClasses = {nullptr, UObject::StaticClass(), AKSFoundationHologram::StaticClass()};
    Content.ClientOnlyHologramClasses = {AKSPillarHologram::StaticClass()};
    StartGame(Content);
    struct FCase
    {
        UClass* HologramClass;
        bool bClientOnly;
        bool bValid;
    };
    // The client-only flag switches from one list to the other and does not join them: the
    // foundation is valid only without it and the pillar only with it. Matching goes from a listed
    // class down to its children, so the base hologram class is refused.
    const FCase Cases[] = {
        {AKSFoundationHologram::StaticClass(), false, true},
        {AKSRampHologram::StaticClass(), false, true},
        {ScriptFoundation, false, true},
        {AKSPillarHologram::StaticClass(), false, false},
        {AKSWallHologram::StaticClass(), false, false},
        {AKSHologram::StaticClass(), false, false},
        {AKSFoundationHologram::StaticClass(), true, false},
        {AKSPillarHologram::StaticClass(), true, true},
    };
    for (const FCase& Case : Cases)
    {
        const FArcwrightPlayer Player = SpawnPlayer(true, Case.HologramClass);
        // Set after the player is spawned and directly before the check, which has to read the
        // flag at the time of the call.
        Module()->bClientOnly = Case.bClientOnly;
        EXPECT_EQ(Module()->IsValidHologram(Player.Hologram), Case.bValid)
            << Case.HologramClass->GetName().ToUtf8() << (Case.bClientOnly ? " client-only" : "");
    }
    EXPECT_FALSE(Module()->IsValidHologram(nullptr));
}
