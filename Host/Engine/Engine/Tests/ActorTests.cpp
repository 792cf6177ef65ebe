/*
 * Checks how actors are iterated, how components are found, join play, tick and leave it, and how
 * ownership and transforms behave. Each test builds its own session, spawns actors into that
 * session's world, then reads either the objects' state or the shared event list. The list
 * outlives a session, so the tests that read it reset it just before the step they measure.
 */
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "EngineTestSession.h"
#include "EngineTestTypes.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"

#include <gtest/gtest.h>

namespace
{
    template <class T>
    FString NamesFound(TActorIterator<T> It)
    {
        // The iterator is a copy, walked to its end here. Joining the names lets one comparison
        // check both which actors were found and their order.
        TArray<FString> Names;
        for (; It; ++It)
        {
            Names.Add(It->GetName());
        }
        return FString::Join(Names, TEXT(", "));
    }
}

TEST(Host_Actor, ActorIteratorFiltersByClassAndSkipsActorsBeingDestroyed)
{
    FEngineTestSession Session;
    UWorld* World = Session.World;
    Session.SpawnNamed<AEventActor>(TEXT("First"));
    AEventActor* Doomed = Session.SpawnNamed<AEventActor>(TEXT("Doomed"));
    Session.SpawnNamed<AOtherEventActor>(TEXT("Other"));
    Session.SpawnNamed<APawn>(TEXT("Pawn"));
    // No tick has run since this call, so the world still lists the actor and the iterator's
    // default flags have to filter it out.
    Doomed->Destroy();

    const FString EventActors = TEXT("First, Other");
    EXPECT_EQ(NamesFound(TActorIterator<AEventActor>(World)), EventActors);
    // The class argument narrows the search beyond the template type: all the spawned actors are
    // AActor, yet only Other passes.
    EXPECT_EQ(NamesFound(TActorIterator<AActor>(World, AOtherEventActor::StaticClass())), TEXT("Other"));
    EXPECT_EQ(NamesFound(TActorIterator<APawn>(World)), TEXT("Pawn"));
    EXPECT_EQ(int32(EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill), 5);

    // Without SkipPendingKill the destroyed actor is met until the tick that drops it.
    const FString WithDoomed = TEXT("First, Doomed, Other");
    EXPECT_EQ(NamesFound(TActorIterator<AEventActor>(World, AEventActor::StaticClass(),
                                                     EActorIteratorFlags::OnlyActiveLevels)),
              WithDoomed);
    Session.Tick();
    // AllActors filters nothing, so the absence of Doomed shows that the tick removed it and not
    // that a flag hid it.
    EXPECT_EQ(NamesFound(TActorIterator<AEventActor>(World, AEventActor::StaticClass(),
                                                     EActorIteratorFlags::AllActors)),
              EventActors);
    // A null world gives an iterator that is already at its end.
    EXPECT_FALSE(TActorIterator<AEventActor>(nullptr));
}

TEST(Host_Actor, ComponentsAreFoundByClassInTheOrderTheyJoined)
{
    FEngineTestSession Session;
    AEventActor* Actor = Session.World->SpawnActor<AEventActor>();
    TArray<UEventComponent*> Components;
    Actor->GetComponents(Components);
    ASSERT_EQ(Components.Num(), 2);
    EXPECT_EQ(Components[0], Actor->Root);
    EXPECT_EQ(Components[1], Actor->Child);
    // Both components match these two lookups, by their own class and by a base class, so the
    // result also shows that the first to join is returned.
    EXPECT_EQ(Actor->FindComponentByClass<UEventComponent>(), Actor->Root);
    EXPECT_EQ(Actor->GetComponentByClass(USceneComponent::StaticClass()), Actor->Root);
    EXPECT_EQ(Actor->GetRootComponent(), Actor->Root);
    EXPECT_EQ(Actor->Child->GetAttachParent(), Actor->Root);
    EXPECT_EQ(Actor->Child->GetOwner(), Actor);
    EXPECT_TRUE(Actor->Child->IsRegistered());
    EXPECT_TRUE(Actor->Child->HasBegunPlay());
}

TEST(Host_Actor, AComponentAddedDuringPlayBeginsAtOnceAndEndsWhenDestroyed)
{
    FEngineTestSession Session;
    AEventActor* Actor = Session.World->SpawnActor<AEventActor>();
    // Drops the lines logged by the spawn itself, so that the exact comparison below sees only the
    // added component.
    GetEngineTestEvents().Reset();

    // The first false asks for automatic attachment to the root, the last for registration within
    // the call, so the component has begun play on return. The root is at the origin, which makes
    // the relative offset of 50 its world location too.
    UEventComponent* Added = Cast<UEventComponent>(
        Actor->AddComponentByClass(UEventComponent::StaticClass(), false, FTransform(FVector(0.0, 0.0, 50.0)), false));
    ASSERT_NE(Added, nullptr);
    EXPECT_EQ(Added->GetAttachParent(), Actor->Root);
    EXPECT_TRUE(Added->GetComponentLocation().Equals(FVector(0.0, 0.0, 50.0)));
    EXPECT_EQ(FString::Join(GetEngineTestEvents(), TEXT(", ")), TEXT("BeginPlay ") + Added->GetName());

    UEventComponent* Manual = NewObject<UEventComponent>(Actor, UEventComponent::StaticClass(), TEXT("Manual"));
    // Root, Child, Added and Manual make four. The outer alone makes Manual a member, while its
    // begin-play waits for RegisterComponent.
    EXPECT_EQ(Actor->GetComponents().Num(), 4) << "a component made with the actor as outer belongs to it";
    EXPECT_FALSE(Manual->HasBegunPlay());
    Manual->RegisterComponent();
    EXPECT_TRUE(Manual->HasBegunPlay());

    GetEngineTestEvents().Reset();
    Added->DestroyComponent();
    EXPECT_EQ(FString::Join(GetEngineTestEvents(), TEXT(", ")), TEXT("EndPlay(0) ") + Added->GetName());
    // The count falls from 4 to 3 within the call, without a tick, while the component object can
    // still be read.
    EXPECT_EQ(Actor->GetComponents().Num(), 3);
    EXPECT_TRUE(Added->IsBeingDestroyed());
}

TEST(Host_Actor, ComponentTickFollowsItsSwitches)
{
    struct FTickCase
    {
        const char* Name;
        bool bCanEverTick;
        bool bStartWithTickEnabled;
        // -1 leaves the switch alone, 0 turns it off, 1 on.
        int32 SwitchBeforeBeginPlay;
        int32 SwitchAfterBeginPlay;
        bool bExpectTick;
    };
    // For example, {true, false, -1, 1, true} may tick but starts off, is left alone before
    // registration and is switched on after it, so the tick that follows must be logged.
    const FTickCase Cases[] = {
        {"ticking by default", true, true, -1, -1, true},
        {"never ticks", false, true, -1, -1, false},
        {"never ticks, even when switched on", false, true, 1, 1, false},
        {"starts off", true, false, -1, -1, false},
        {"starts off, switched on in play", true, false, -1, 1, true},
        {"starts off, switched on before play", true, false, 1, -1, true},
        {"switched off in play", true, true, -1, 0, false},
    };
    for (const FTickCase& Case : Cases)
    {
        FEngineTestSession Session;
        AEventActor* Actor = Session.World->SpawnActor<AEventActor>();
        UEventComponent* Component =
            NewObject<UEventComponent>(Actor, UEventComponent::StaticClass(), TEXT("Switched"));
        // Registering a component on an actor in play begins its play at once. These flags, and
        // the switch meant to act before begin-play, must therefore be set ahead of
        // RegisterComponent.
        Component->PrimaryComponentTick.bCanEverTick = Case.bCanEverTick;
        Component->PrimaryComponentTick.bStartWithTickEnabled = Case.bStartWithTickEnabled;
        if (Case.SwitchBeforeBeginPlay >= 0)
        {
            Component->SetComponentTickEnabled(Case.SwitchBeforeBeginPlay == 1);
        }
        Component->RegisterComponent();
        if (Case.SwitchAfterBeginPlay >= 0)
        {
            Component->SetComponentTickEnabled(Case.SwitchAfterBeginPlay == 1);
        }
        GetEngineTestEvents().Reset();
        Session.Tick();
        // Contains compares whole entries, so the ticks of the actor, Root and Child in the same
        // list do not count.
        EXPECT_EQ(GetEngineTestEvents().Contains(TEXT("Tick Switched")), Case.bExpectTick) << Case.Name;
        EXPECT_EQ(Component->IsComponentTickEnabled(), Case.bExpectTick) << Case.Name;
    }
}

TEST(Host_Actor, OwnerInstigatorAndTransformsGoThroughTheRoot)
{
    FEngineTestSession Session;
    APawn* Instigator = Session.World->SpawnActor<APawn>();
    AEventActor* Owner = Session.World->SpawnActor<AEventActor>();
    FActorSpawnParameters Parameters;
    Parameters.Owner = Owner;
    Parameters.Instigator = Instigator;
    AEventActor* Actor = Session.World->SpawnActor<AEventActor>(Parameters);

    EXPECT_EQ(Actor->GetOwner(), Owner);
    EXPECT_EQ(Actor->GetInstigator(), Instigator);
    // Owner already owns Actor, so this would close a loop of two. The call is refused and Owner
    // keeps its null owner.
    Owner->SetOwner(Actor);
    EXPECT_EQ(Owner->GetOwner(), nullptr) << "an owner chain never loops";

    EXPECT_TRUE(Actor->SetActorLocation(FVector(1.0, 2.0, 3.0)));
    // FRotator takes pitch, yaw and roll. A yaw of 90 turns forward from +X to +Y and right from
    // +Y to -X, and leaves up unchanged.
    EXPECT_TRUE(Actor->SetActorRotation(FRotator(0.0, 90.0, 0.0)));
    EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(1.0, 2.0, 3.0)));
    EXPECT_TRUE(Actor->GetActorForwardVector().Equals(FVector(0.0, 1.0, 0.0)));
    EXPECT_TRUE(Actor->GetActorRightVector().Equals(FVector(-1.0, 0.0, 0.0)));
    EXPECT_TRUE(Actor->GetActorUpVector().Equals(FVector(0.0, 0.0, 1.0)));
    EXPECT_TRUE(Actor->Root->GetComponentLocation().Equals(FVector(1.0, 2.0, 3.0)));

    EXPECT_FALSE(Instigator->SetActorLocation(FVector(1.0, 0.0, 0.0))) << "no root component";
    EXPECT_TRUE(Instigator->GetActorLocation().IsZero());
}
