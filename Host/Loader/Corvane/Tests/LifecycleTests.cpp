/*
 * Loads mods into the loader, starts game instances and worlds, and checks which modules and
 * subsystems came to life, in what order and with what values. The test classes write a line to
 * one shared journal at each step, and a test takes those lines after each action. Content has to
 * be loaded before the game instance or world that should use it is created.
 */
#include "LoaderTestSession.h"

#include "Module/GameWorldModule.h"
#include "Subsystem/ModSubsystem.h"
#include "TestGameInstanceModule.h"
#include "TestGameWorldModule.h"
#include "TestModSubsystem.h"

namespace
{
    // A mod whose modules journal under its reference, given to them as content sets a default.
    FModContent MakeJournallingMod(const TCHAR* Reference)
    {
        FModContent Content;
        Content.ModReference = Reference;
        UClass* InstanceClass = MakeContentClass(UTestGameInstanceModule::StaticClass(), TEXT("InstanceModule"));
        UClass* WorldClass = MakeContentClass(UTestGameWorldModule::StaticClass(), TEXT("WorldModule"));
        // Set on the class's default object before a module is created, because modules start with
        // the values found there. EXPECT is used since ASSERT can't be used in a function that
        // returns a value.
        EXPECT_TRUE(SetPropertyValueByName(InstanceClass->GetDefaultObject(), TEXT("Label"), FString(Reference)));
        EXPECT_TRUE(SetPropertyValueByName(WorldClass->GetDefaultObject(), TEXT("Label"), FString(Reference)));
        Content.GameInstanceModuleClass = InstanceClass;
        Content.GameWorldModuleClass = WorldClass;
        return Content;
    }

    // Copies the shared journal and empties it, so each check sees only the lines written since
    // the last one.
    TArray<FString> TakeJournal()
    {
        TArray<FString> Journal = GetTestLifecycleJournal();
        GetTestLifecycleJournal().Empty();
        return Journal;
    }
}

class Host_Lifecycle : public FLoaderTestSession
{
};

// Each phase runs for all mods, in load order, before the next phase begins. Creating the game
// instance brings its modules to phases 0 and 1; their phase 2 waits for the first world and comes
// before the world modules' phases.
TEST_F(Host_Lifecycle, PhasesRunInOrderPhaseByPhaseAcrossMods)
{
    ASSERT_TRUE(FModLoader::Get().LoadModContent(MakeJournallingMod(TEXT("Alpha"))));
    ASSERT_TRUE(FModLoader::Get().LoadModContent(MakeJournallingMod(TEXT("Beta"))));

    UGameInstance* GameInstance = GEngine->CreateGameInstance();
    EXPECT_EQ(TakeJournal(), (TArray<FString>{TEXT("Instance Alpha 0"), TEXT("Instance Beta 0"),
                                              TEXT("Instance Alpha 1"), TEXT("Instance Beta 1")}));

    UWorld* World = StartWorld(NM_Standalone, GameInstance);
    EXPECT_EQ(TakeJournal(), (TArray<FString>{TEXT("Instance Alpha 2 with world"), TEXT("Instance Beta 2 with world"),
                                              TEXT("World Alpha 0"), TEXT("World Beta 0"), TEXT("World Alpha 1"),
                                              TEXT("World Beta 1"), TEXT("World Alpha 2"), TEXT("World Beta 2")}));

    World->DestroyWorld();
    EXPECT_EQ(TakeJournal(), (TArray<FString>{TEXT("World Alpha destroyed"), TEXT("World Beta destroyed")}));

    // A later world of the same game instance gets world modules of its own; the instance modules started once.
    UWorld* NextWorld = StartWorld(NM_Standalone, GameInstance);
    EXPECT_EQ(TakeJournal(), (TArray<FString>{TEXT("World Alpha 0"), TEXT("World Beta 0"), TEXT("World Alpha 1"),
                                              TEXT("World Beta 1"), TEXT("World Alpha 2"), TEXT("World Beta 2")}));

    // The host may unload the world modules before the world's actors end play; the teardown then skips them.
    FModLoader::Get().UnloadWorld(NextWorld);
    EXPECT_EQ(TakeJournal(), (TArray<FString>{TEXT("World Alpha destroyed"), TEXT("World Beta destroyed")}));
    // The modules were already told of their end by the unload, so neither destroying the world
    // nor collecting garbage may add a second "destroyed" line.
    NextWorld->DestroyWorld();
    CollectGarbage();
    EXPECT_TRUE(TakeJournal().IsEmpty());
}

TEST_F(Host_Lifecycle, ModulesStartWithTheContentDefaultsAndKnowTheirOuters)
{
    FModContent Content = MakeJournallingMod(TEXT("Gamma"));
    // The defaults are changed on the generated content class before the mod is loaded, so the
    // values checked below can only have come from there.
    UObject* Defaults = Content.GameInstanceModuleClass->GetDefaultObject();
    ASSERT_TRUE(SetPropertyValueByName(Defaults, TEXT("RowCount"), int32(7)));
    ASSERT_TRUE(SetPropertyValueByName(Defaults, TEXT("Angles"), TArray<float>{5.f, 12.5f}));
    ASSERT_TRUE(FModLoader::Get().LoadModContent(Content));

    UWorld* World = StartWorld(NM_ListenServer);
    UGameInstance* GameInstance = World->GetGameInstance();

    const UTestGameInstanceModule* InstanceModule =
        Cast<UTestGameInstanceModule>(FModLoader::Get().FindGameInstanceModule(GameInstance, TEXT("Gamma")));
    ASSERT_NE(InstanceModule, nullptr);
    // The module is an instance of the content class itself; the cast above works because that
    // class derives from the native one.
    EXPECT_EQ(InstanceModule->GetClass(), Content.GameInstanceModuleClass.Get());
    EXPECT_EQ(InstanceModule->Label, TEXT("Gamma"));
    EXPECT_EQ(InstanceModule->RowCount, 7);
    EXPECT_EQ(InstanceModule->Angles, (TArray<float>{5.f, 12.5f}));
    EXPECT_EQ(InstanceModule->GetOuter(), GameInstance);
    EXPECT_EQ(InstanceModule->GetGameInstance(), GameInstance);
    // The instance module's outer is the game instance, yet it still finds the world that was
    // started with it, while a world module has the world as its outer.
    EXPECT_EQ(InstanceModule->GetWorld(), World);

    const UGameWorldModule* WorldModule = FModLoader::Get().FindGameWorldModule(World, TEXT("Gamma"));
    ASSERT_NE(WorldModule, nullptr);
    EXPECT_EQ(WorldModule->GetOuter(), World);
    EXPECT_EQ(WorldModule->GetWorld(), World);
    EXPECT_EQ(WorldModule->GetGameInstance(), GameInstance);
}

TEST_F(Host_Lifecycle, ModSubsystemsSpawnWhereTheirPolicyAsksAndAreInitialised)
{
    EXPECT_EQ(GetDefault<ATestModSubsystem>()->ReplicationPolicy, ESubsystemReplicationPolicy::SpawnLocal);
    // Pins the numeric value as well as the name, so reordering the enum would fail here.
    EXPECT_EQ(uint8(GetDefault<ATestModSubsystem>()->ReplicationPolicy), 1);
    EXPECT_EQ(GetDefault<ATestServerModSubsystem>()->ReplicationPolicy, ESubsystemReplicationPolicy::SpawnOnServer);

    FModContent Content;
    Content.ModReference = TEXT("Delta");
    // The subsystems are expected to start in this order, which the journal lines of each case
    // follow.
    Content.ModSubsystemClasses = {ATestModSubsystem::StaticClass(), ATestServerModSubsystem::StaticClass()};
    ASSERT_TRUE(FModLoader::Get().LoadModContent(Content));

    struct FPolicyCase
    {
        ENetMode NetMode;
        TArray<FString> Expected;
    };
    // The number in each line is the value of the net mode. A client gets only the locally spawned
    // subsystem; the other three modes count as a server and get both.
    const FPolicyCase Cases[] = {
        {NM_Standalone, {TEXT("Subsystem Init in net mode 0"), TEXT("Server subsystem Init in net mode 0")}},
        {NM_DedicatedServer, {TEXT("Subsystem Init in net mode 1"), TEXT("Server subsystem Init in net mode 1")}},
        {NM_ListenServer, {TEXT("Subsystem Init in net mode 2"), TEXT("Server subsystem Init in net mode 2")}},
        {NM_Client, {TEXT("Subsystem Init in net mode 3")}},
    };
    for (const FPolicyCase& Case : Cases)
    {
        UWorld* World = StartWorld(Case.NetMode);
        EXPECT_EQ(TakeJournal(), Case.Expected) << "net mode " << int32(Case.NetMode);

        const TArray<AModSubsystem*> Spawned = FModLoader::Get().GetModSubsystems(World);
        // Each subsystem writes one line when it starts, so the number of expected lines is also
        // the number of actors.
        ASSERT_EQ(Spawned.Num(), Case.Expected.Num());
        for (const AModSubsystem* Subsystem : Spawned)
        {
            EXPECT_EQ(Subsystem->GetWorld(), World);
            EXPECT_TRUE(Subsystem->HasActorBegunPlay());
        }

        // The world still exists here, so the actors can be checked for being marked as destroyed
        // before the world itself goes. This teardown must write nothing to the journal, or the
        // next case would find the extra lines in its own check.
        FModLoader::Get().UnloadWorld(World);
        for (const AModSubsystem* Subsystem : Spawned)
        {
            EXPECT_TRUE(Subsystem->IsActorBeingDestroyed());
        }
        World->DestroyWorld();
    }
}
