/*
 * Checks that worlds, game instances and the engine hold their own subsystems, found by class, and
 * that a world can be reached from a context object. The session supplies a world and a game
 * instance that belong together, while the engine is reached through GEngine. Subsystem classes
 * may also arrive with a module loaded later, and then both living and new owners are expected to
 * have them.
 */
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineTestSession.h"
#include "EngineTestTypes.h"
#include "Logging/LogSink.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

TEST(Host_WorldSubsystem, EachOwnerFindsItsSubsystemsByClass)
{
    FEngineTestSession Session;
    UEventWorldSubsystem* WorldSubsystem = Session.World->GetSubsystem<UEventWorldSubsystem>();
    UEventGameInstanceSubsystem* GameInstanceSubsystem =
        Session.GameInstance->GetSubsystem<UEventGameInstanceSubsystem>();
    UEventEngineSubsystem* EngineSubsystem = GEngine->GetEngineSubsystem<UEventEngineSubsystem>();

    ASSERT_NE(WorldSubsystem, nullptr);
    ASSERT_NE(GameInstanceSubsystem, nullptr);
    ASSERT_NE(EngineSubsystem, nullptr);
    EXPECT_EQ(WorldSubsystem->GetWorld(), Session.World);
    EXPECT_EQ(GameInstanceSubsystem->GetGameInstance(), Session.GameInstance);
    EXPECT_EQ(GameInstanceSubsystem->GetWorld(), Session.World);
    EXPECT_EQ(Session.World->GetSubsystemBase(UEventWorldSubsystem::StaticClass()), WorldSubsystem);
    // The static form takes the world as an argument and accepts null, giving null back.
    EXPECT_EQ(UWorld::GetSubsystem<UEventWorldSubsystem>(Session.World), WorldSubsystem);
    EXPECT_EQ(UWorld::GetSubsystem<UEventWorldSubsystem>(nullptr), nullptr);
    EXPECT_EQ(Session.GameInstance->GetEngine(), GEngine);
}

TEST(Host_WorldSubsystem, ShouldCreateSubsystemDecidesPerWorld)
{
    const struct
    {
        ENetMode Mode;
        bool bExpected;
    } Cases[] = {{NM_Standalone, true}, {NM_DedicatedServer, true}, {NM_ListenServer, true}, {NM_Client, false}};
    for (const auto& Case : Cases)
    {
        // The net mode is fixed when the session is built, so each case needs a session of its
        // own.
        FEngineTestSession Session(Case.Mode);
        EXPECT_EQ(Session.World->GetSubsystem<UServerOnlyWorldSubsystem>() != nullptr, Case.bExpected)
            << "net mode " << int(Case.Mode);
    }
}

TEST(Host_WorldSubsystem, SubsystemsOfALibraryLoadedLaterJoinTheLivingOwners)
{
    FEngineTestSession Session;
    // Loaded after the session exists, so its world and game instance have to gain the new
    // subsystems while already alive.
    ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("EngineLateFixture")), nullptr);

    // Found by path at run time, so the test needs no compile-time type from the module. That is
    // also why the lookups below use GetSubsystemBase, which takes a class object.
    UClass* LateWorldClass = FindObject<UClass>(nullptr, TEXT("/Script/EngineLateFixture.LateWorldSubsystem"));
    UClass* LateGameInstanceClass =
        FindObject<UClass>(nullptr, TEXT("/Script/EngineLateFixture.LateGameInstanceSubsystem"));
    ASSERT_NE(LateWorldClass, nullptr);
    ASSERT_NE(LateGameInstanceClass, nullptr);
    EXPECT_NE(Session.World->GetSubsystemBase(LateWorldClass), nullptr);
    EXPECT_NE(Session.GameInstance->GetSubsystemBase(LateGameInstanceClass), nullptr);

    // And every owner made afterwards has them from the start.
    UWorld* SecondWorld = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_Client);
    EXPECT_NE(SecondWorld->GetSubsystemBase(LateWorldClass), nullptr);
}

TEST(Host_WorldSubsystem, WorldFromContextObjectFollowsTheErrorMode)
{
    FEngineTestSession Session;
    const AEventActor* Actor = Session.World->SpawnActor<AEventActor>();
    // Created without an outer, so nothing leads from it to a world.
    UTimerTarget* NoWorld = NewObject<UTimerTarget>();

    EXPECT_EQ(GEngine->GetWorldFromContextObject(Actor, EGetWorldErrorMode::ReturnNull), Session.World);
    EXPECT_EQ(GEngine->GetWorldFromContextObject(Actor->Child, EGetWorldErrorMode::ReturnNull), Session.World);
    EXPECT_EQ(GEngine->GetWorldFromContextObject(Session.GameInstance, EGetWorldErrorMode::ReturnNull), Session.World);

    // Starts after the successful lookups, so the counts concern the failures alone: ReturnNull
    // stays silent, LogAndReturnNull adds one message.
    FLogCapture Capture;
    EXPECT_EQ(GEngine->GetWorldFromContextObject(NoWorld, EGetWorldErrorMode::ReturnNull), nullptr);
    EXPECT_EQ(Capture.Num(), 0);
    EXPECT_EQ(GEngine->GetWorldFromContextObject(nullptr, EGetWorldErrorMode::LogAndReturnNull), nullptr);
    EXPECT_EQ(Capture.Num(), 1);
}
