/*
 * Checks when a mod's world modules are destroyed relative to the player character, both for a
 * single world and when the whole engine stops. The module class writes a line to the shared
 * journal as it is destroyed, and the tests compare the whole journal, so a missing, repeated or
 * late destruction shows up.
 */
#include "LoaderTestSession.h"

#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "TestPlayerWatchingWorldModule.h"

class Host_WorldTearDown : public FLoaderTestSession
{
protected:
    // A world of a mod whose world module watches the player, with a possessed player character in it.
    static UWorld* StartWorldWithPlayer()
    {
        FModContent Content;
        Content.ModReference = TEXT("Watcher");
        Content.GameWorldModuleClass = UTestPlayerWatchingWorldModule::StaticClass();
        // The content is loaded before the world starts, so that the world gets its module.
        EXPECT_TRUE(FModLoader::Get().LoadModContent(Content));
        UWorld* World = StartWorld(NM_Standalone);
        FActorSpawnParameters Parameters;
        // The journal line contains this name, so it must match the expected text.
        Parameters.Name = TEXT("PlayerCharacter");
        ACharacter* Character = World->SpawnActor<ACharacter>(Parameters);
        World->SpawnActor<APlayerController>()->Possess(Character);
        return World;
    }
};

TEST_F(Host_WorldTearDown, WorldModulesAreDestroyedWhileThePlayerCharacterStillPlays)
{
    UWorld* World = StartWorldWithPlayer();
    ASSERT_NE(FModLoader::Get().FindGameWorldModule(World, TEXT("Watcher")), nullptr);

    World->DestroyWorld();
    EXPECT_EQ(GetTestLifecycleJournal(), (TArray<FString>{TEXT("Destroyed with PlayerCharacter playing")}));
    EXPECT_EQ(FModLoader::Get().FindGameWorldModule(World, TEXT("Watcher")), nullptr);
}

TEST_F(Host_WorldTearDown, StoppingTheEngineDestroysTheModulesOfEachWorldOnceBeforeItsActors)
{
    StartWorldWithPlayer();
    // This second world also gets a module but has no player, which accounts for the second,
    // different journal line.
    StartWorld(NM_Client);

    UEngine::StopEngine();
    CollectGarbage();
    EXPECT_EQ(GetTestLifecycleJournal(), (TArray<FString>{TEXT("Destroyed with PlayerCharacter playing"),
                                                          TEXT("Destroyed without a playing character")}));
}
