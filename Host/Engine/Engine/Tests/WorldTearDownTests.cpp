/*
 * Checks the broadcast a world makes when its destruction begins: once per world, ahead of the
 * actors' EndPlay, with the world already marked as tearing down. The delegate and the event
 * actors write to one shared log, so the order of entries is the order of steps.
 */
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineTestSession.h"
#include "EngineTestTypes.h"

#include <gtest/gtest.h>

TEST(Host_WorldTearDown, TheEventComesFirstOncePerWorldWhileItsActorsStillPlay)
{
    FEngineTestSession Session;
    AEventActor* Actor = Session.SpawnNamed<AEventActor>(TEXT("Player"));
    UWorld* Other = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_Client, TEXT("OtherWorld"));
    GetEngineTestEvents().Reset();

    const FDelegateHandle Handle = FWorldDelegates::OnWorldBeginTearDown.AddLambda([Actor](UWorld* World) {
        const bool bActorPlays = IsValid(Actor) && Actor->HasActorBegunPlay() && !Actor->IsActorBeingDestroyed();
        GetEngineTestEvents().Add(FString::Printf(TEXT("TearDown %s%s%s"), *World->GetName(),
                                                  World->IsTearingDown() ? TEXT(" tearing down") : TEXT(""),
                                                  bActorPlays ? TEXT(" with Player playing") : TEXT("")));
    });

    Session.World->DestroyWorld();
    // Copied because the log is emptied before the second DestroyWorld, which must add nothing.
    const TArray<FString> Events = GetEngineTestEvents();
    GetEngineTestEvents().Reset();
    Session.World->DestroyWorld();
    EXPECT_TRUE(GetEngineTestEvents().IsEmpty()) << "a world tears down once";
    Other->DestroyWorld();
    // The delegate is global and the lambda holds a raw actor pointer, so the binding must not
    // outlive this test.
    FWorldDelegates::OnWorldBeginTearDown.Remove(Handle);

    ASSERT_GE(Events.Num(), 2);
    EXPECT_EQ(Events[0], TEXT("TearDown ") + Session.World->GetName() + TEXT(" tearing down with Player playing"));
    // 4 is the reason reported when DestroyWorld is called without one.
    EXPECT_EQ(Events[1], TEXT("EndPlay(4) Player"));
    ASSERT_FALSE(GetEngineTestEvents().IsEmpty());
    EXPECT_EQ(GetEngineTestEvents()[0], TEXT("TearDown OtherWorld tearing down"));
}
