/*
 * Follows a world through the start of play, ticking, spawning, possession and destruction. Event
 * actors, components and subsystems append to a shared log, which TakeEvents joins and empties; a
 * test discards the entries from its set-up, performs one step and compares the exact text, so
 * both order and absence of events are checked. Other tests query the world and its players
 * directly, and the last one follows an async action through garbage collection.
 */
#include "Async/Async.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineTestSession.h"
#include "EngineTestTypes.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/GarbageCollection.h"

#include <gtest/gtest.h>

namespace
{
    // The events so far, joined so a failure shows them; the log starts again.
    FString TakeEvents()
    {
        const FString Events = FString::Join(GetEngineTestEvents(), TEXT(", "));
        GetEngineTestEvents().Reset();
        return Events;
    }
}

TEST(Host_World, BeginPlayStartsSubsystemsThenActorsComponentsFirst)
{
    // With false the session leaves the start of play to the test, so the actor is already in the
    // world when BeginPlay is called.
    FEngineTestSession Session(NM_Standalone, false);
    Session.SpawnNamed<AEventActor>(TEXT("Actor"));
    TakeEvents();

    Session.World->BeginPlay();
    // The subsystem's name is read at run time instead of being written into the expected text.
    EXPECT_EQ(TakeEvents(),
              FString::Printf(TEXT("OnWorldBeginPlay %s, BeginPlay Root, BeginPlay Child, BeginPlay Actor"),
                              *Session.World->GetSubsystem<UEventWorldSubsystem>()->GetName()));
}

TEST(Host_World, OneHostTickRunsTasksThenTimersThenActorAndComponentTicks)
{
    FEngineTestSession Session;
    Session.SpawnNamed<AEventActor>(TEXT("First"));
    FTimerHandle Handle;
    double TimeSeenByTimer = -1.0;
    // The delay equals the length of the first tick, so the timer is due exactly then. The time it
    // records shows that the world clock advances before timers run: 0.5, not 0.
    Session.World->GetTimerManager().SetTimer(Handle, [&]() {
        TimeSeenByTimer = Session.World->GetTimeSeconds();
        GetEngineTestEvents().Add(TEXT("Timer"));
        // Spawned during the tick: begins play now, ticks from the next tick on.
        Session.SpawnNamed<AOtherEventActor>(TEXT("Second"));
    }, 0.5f, false);
    AsyncTask(ENamedThreads::GameThread, []() { GetEngineTestEvents().Add(TEXT("Task")); });
    // Also shows that the task was only queued: had it run at once, its entry would be discarded
    // here and be missing from the tick below.
    TakeEvents();

    Session.Tick(0.5f);
    EXPECT_EQ(TakeEvents(), TEXT("Task, Timer, BeginPlay Root, BeginPlay Child, BeginPlay Second, "
                                 "Tick First, Tick Root, Tick Child"));
    EXPECT_DOUBLE_EQ(TimeSeenByTimer, 0.5);
    EXPECT_DOUBLE_EQ(Session.World->GetTimeSeconds(), 0.5);
    EXPECT_FLOAT_EQ(Session.World->GetDeltaSeconds(), 0.5f);

    Session.Tick(0.25f);
    // Second now ticks too, after First. The task and the one-shot timer do not come back.
    EXPECT_EQ(TakeEvents(), TEXT("Tick First, Tick Root, Tick Child, Tick Second, Tick Root, Tick Child"));
    EXPECT_DOUBLE_EQ(Session.World->GetTimeSeconds(), 0.75);
    EXPECT_DOUBLE_EQ(Session.World->GetRealTimeSeconds(), 0.75);
}

TEST(Host_World, DestroyingAnActorAndTheWorldEndsPlayWithTheirReasons)
{
    FEngineTestSession Session;
    AEventActor* Destroyed = Session.SpawnNamed<AEventActor>(TEXT("Destroyed"));
    Session.SpawnNamed<AOtherEventActor>(TEXT("Remaining"));
    TakeEvents();

    EXPECT_TRUE(Destroyed->Destroy());
    EXPECT_TRUE(Destroyed->IsActorBeingDestroyed());
    // The number is the end-play reason, 0 for a destroyed actor and 1 for the level transition
    // below. The actor reports before its components, the reverse of BeginPlay.
    EXPECT_EQ(TakeEvents(), TEXT("EndPlay(0) Destroyed, EndPlay(0) Root, EndPlay(0) Child"));

    Session.Tick();
    // The pointer is merely compared, not followed, so this holds whether or not the object still
    // exists.
    EXPECT_FALSE(Session.World->GetActorsForHost().Contains(Destroyed));
    TakeEvents();

    // Taken before the world is destroyed, as the expected text needs it afterwards.
    const FString SubsystemName = Session.World->GetSubsystem<UEventWorldSubsystem>()->GetName();
    Session.World->DestroyWorld(EEndPlayReason::LevelTransition);
    // Subsystems are deinitialized after the actors have ended play, so an actor's EndPlay can
    // still reach them.
    EXPECT_EQ(TakeEvents(),
              TEXT("EndPlay(1) Remaining, EndPlay(1) Root, EndPlay(1) Child, Deinitialize ") + SubsystemName);
    EXPECT_EQ(Session.GameInstance->GetWorld(), nullptr);
    EXPECT_FALSE(GEngine->GetWorlds().Contains(Session.World));
}

TEST(Host_World, NetModeIsTheWorldsAndReachesItsActors)
{
    const ENetMode Modes[] = {NM_Standalone, NM_DedicatedServer, NM_ListenServer, NM_Client};
    for (const ENetMode Mode : Modes)
    {
        FEngineTestSession Session(Mode);
        const AEventActor* Actor = Session.World->SpawnActor<AEventActor>();
        EXPECT_EQ(Session.World->GetNetMode(), Mode);
        EXPECT_EQ(Actor->GetNetMode(), Mode);
        // A component gives the same answer as its actor.
        EXPECT_EQ(Actor->Root->GetNetMode(), Mode);
        EXPECT_TRUE(Actor->HasAuthority()) << "an actor spawned in a world is that world's own";
    }
    // Pins the numeric values, so a reordered enum fails here.
    EXPECT_EQ(int(NM_Standalone), 0);
    EXPECT_EQ(int(NM_DedicatedServer), 1);
    EXPECT_EQ(int(NM_ListenServer), 2);
    EXPECT_EQ(int(NM_Client), 3);
}

TEST(Host_World, SpawnPlacesTheActorAndRefusesWhatCannotBeSpawned)
{
    FEngineTestSession Session;
    const FVector Location(100.0, 200.0, 300.0);
    const FRotator Rotation(0.0, 90.0, 0.0);
    FActorSpawnParameters Parameters;
    Parameters.Name = TEXT("Placed");
    AEventActor* Actor = Session.World->SpawnActor<AEventActor>(Location, Rotation, Parameters);
    ASSERT_NE(Actor, nullptr);
    EXPECT_EQ(Actor->GetFName(), FName(TEXT("Placed")));
    EXPECT_TRUE(Actor->GetActorLocation().Equals(Location));
    EXPECT_TRUE(Actor->GetActorRotation().Equals(Rotation));
    EXPECT_EQ(Actor->GetWorld(), Session.World);
    EXPECT_EQ(Actor->GetGameInstance(), Session.GameInstance);

    // A requested name that is in use makes the spawn fail; the actor is not given another name.
    EXPECT_EQ(Session.World->SpawnActor<AEventActor>(Location, Rotation, Parameters), nullptr) << "name taken";
    // There is no tick between this and the next spawn, so the name has to be free as soon as
    // Destroy returns.
    Actor->Destroy();
    EXPECT_NE(Session.World->SpawnActor<AEventActor>(Location, Rotation, Parameters), nullptr)
        << "a destroyed actor's name is free again";
    // This overload takes a class object, so a wrong class is not caught by the compiler and has
    // to be refused at run time.
    EXPECT_EQ(Session.World->SpawnActor(UEventComponent::StaticClass()), nullptr) << "not an actor class";
    EXPECT_EQ(Session.World->SpawnActor(nullptr), nullptr);
}

TEST(Host_World, ADeferredSpawnBeginsPlayWhenFinished)
{
    FEngineTestSession Session;
    TakeEvents();
    // The actor exists from here on, but its BeginPlay is held back, which is why the log stays
    // empty until FinishSpawning.
    AEventActor* Actor =
        Session.World->SpawnActorDeferred<AEventActor>(AEventActor::StaticClass(), FTransform::Identity);
    ASSERT_NE(Actor, nullptr);
    EXPECT_FALSE(Actor->HasActorBegunPlay());
    EXPECT_EQ(TakeEvents(), TEXT(""));

    const FTransform Final(FRotator::ZeroRotator, FVector(5.0, 0.0, 0.0));
    // The transform given here replaces the identity passed at the start.
    Actor->FinishSpawning(Final);
    EXPECT_TRUE(Actor->HasActorBegunPlay());
    EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(5.0, 0.0, 0.0)));
    EXPECT_EQ(TakeEvents(), TEXT("BeginPlay Root, BeginPlay Child, BeginPlay ") + Actor->GetName());
}

TEST(Host_World, PlayerControllersAreFoundInTheOrderTheyBegan)
{
    FEngineTestSession Session;
    EXPECT_EQ(Session.World->GetFirstPlayerController(), nullptr);
    APlayerController* First = Session.World->SpawnActor<APlayerController>();
    APlayerController* Second = Session.World->SpawnActor<APlayerController>();
    ACharacter* Character = Session.World->SpawnActor<ACharacter>();
    // Only the second controller gets a pawn, so index 1 finds the character while index 0 finds a
    // controller but no character.
    Second->Possess(Character);

    EXPECT_EQ(Session.World->GetFirstPlayerController(), First);
    EXPECT_EQ(UGameplayStatics::GetPlayerController(Session.World, 1), Second);
    // Passing the character shows that any object leading to the world will do as context.
    EXPECT_EQ(UGameplayStatics::GetPlayerPawn(Character, 1), Character);
    EXPECT_EQ(UGameplayStatics::GetPlayerCharacter(Session.World, 1), Character);
    EXPECT_EQ(UGameplayStatics::GetPlayerCharacter(Session.World, 0), nullptr);
    EXPECT_EQ(UGameplayStatics::GetPlayerController(Session.World, 2), nullptr);
    EXPECT_EQ(UGameplayStatics::GetGameInstance(Character), Session.GameInstance);

    // Indices are not fixed to a controller: once the first is destroyed, the second moves up,
    // without a tick in between.
    First->Destroy();
    EXPECT_EQ(Session.World->GetFirstPlayerController(), Second);
}

TEST(Host_World, APawnIsLocallyControlledThroughALocalPlayersController)
{
    FEngineTestSession Session(NM_ListenServer);
    ULocalPlayer* LocalPlayer = Session.GameInstance->CreateLocalPlayer();
    APlayerController* Controller = Session.World->SpawnActor<APlayerController>();
    ACharacter* Character = Session.World->SpawnActor<ACharacter>();
    Controller->Possess(Character);
    Controller->SetControlRotation(FRotator(10.0, 20.0, 0.0));

    // Possession alone is not enough; the controller also needs a local player.
    EXPECT_FALSE(Character->IsLocallyControlled()) << "a controller without a player";
    Controller->SetPlayer(LocalPlayer);
    EXPECT_TRUE(Character->IsLocallyControlled());
    EXPECT_EQ(Controller->GetLocalPlayer(), LocalPlayer);
    EXPECT_EQ(LocalPlayer->GetPlayerController(Session.World), Controller);
    // The pawn reads this from its controller, so the rotation set above shows through it and
    // falls back to zero after UnPossess.
    EXPECT_TRUE(Character->GetControlRotation().Equals(FRotator(10.0, 20.0, 0.0)));
    EXPECT_EQ(Character->GetController(), Controller);

    Controller->UnPossess();
    EXPECT_FALSE(Character->IsLocallyControlled());
    EXPECT_EQ(Character->GetController(), nullptr);
    EXPECT_TRUE(Character->GetControlRotation().IsZero());
}

TEST(Host_World, AnAsyncActionRegisteredWithTheGameInstanceLivesUntilReadyToDestroy)
{
    FEngineTestSession Session;
    UBlueprintAsyncActionBase* Registered = NewObject<UBlueprintAsyncActionBase>();
    // Created in the same way but not registered, as a control: its collection shows that
    // registration is what keeps the other alive. The raw pointers here do not count as references
    // for the collector.
    UBlueprintAsyncActionBase* Unregistered = NewObject<UBlueprintAsyncActionBase>();
    const TWeakObjectPtr<UBlueprintAsyncActionBase> WeakRegistered = Registered;
    const TWeakObjectPtr<UBlueprintAsyncActionBase> WeakUnregistered = Unregistered;
    Registered->RegisterWithGameInstance(Session.World);

    CollectGarbage();
    EXPECT_TRUE(WeakRegistered.IsValid());
    EXPECT_FALSE(WeakUnregistered.IsValid());

    // Ends the hold of the game instance. The object goes with the next collection, so Registered
    // must not be used after that.
    Registered->SetReadyToDestroy();
    CollectGarbage();
    EXPECT_FALSE(WeakRegistered.IsValid());
}
