/*
 * Runs the life of a world: creation, spawning, play, ticking and teardown. Actors holds the
 * spawned actors in spawn order. Destroying one only marks it, and the entry goes at the end of
 * the tick, so the loops here can walk by index. CreateWorld comes first and BeginPlay starts the
 * actors present by then; later ones start as their spawning finishes. DestroyWorld sets
 * bIsTearingDown, after which spawning, ticking and beginning play are refused.
 */
#include "Engine/World.h"

#include "Components/LineBatchComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/NetDriver.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"

DEFINE_LOG_CATEGORY_STATIC(LogSpawn, Log, All);

FWorldDelegates::FWorldEvent FWorldDelegates::OnWorldBeginTearDown;

UWorld::UWorld(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer), TimerManager(MakeUnique<FTimerManager>())
{
}

UWorld::~UWorld() = default;

// A missing location or rotation becomes zero, then the transform overload does the work.
AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation,
                           const FActorSpawnParameters& SpawnParameters)
{
    const FTransform Transform(Rotation != nullptr ? *Rotation : FRotator::ZeroRotator,
                               Location != nullptr ? *Location : FVector::ZeroVector);
    return SpawnActor(Class, &Transform, SpawnParameters);
}

// Returns null when the class, the world's state or the name rules the spawn out. Otherwise the
// actor is created, listed, given its owner and transform, and finished unless the caller defers
// that.
AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters)
{
    if (Class == nullptr || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the class %s is not a concrete actor class"),
               Class != nullptr ? *Class->GetName() : TEXT("None"));
        return nullptr;
    }
    if (bIsTearingDown)
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the world %s is being torn down"), *GetName());
        return nullptr;
    }
    if (!SpawnParameters.Name.IsNone() && IsNameTaken(SpawnParameters.Name))
    {
        UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the name %s is already used in the world"),
               *SpawnParameters.Name.ToString());
        return nullptr;
    }

    // The object system logs why it refuses to make one.
    AActor* Actor = NewObject<AActor>(this, Class, SpawnParameters.Name);
    if (Actor == nullptr)
    {
        return nullptr;
    }
    // Listed before it is initialised, so the actor's own spawn code already finds itself in the
    // world.
    Actors.Add(Actor);
    const FTransform SpawnTransform = Transform != nullptr ? *Transform : FTransform::Identity;
    Actor->PostSpawnInitialize(SpawnTransform, SpawnParameters.Owner, SpawnParameters.Instigator);
    // A deferred actor waits for the caller to call FinishSpawning. Until then DispatchBeginPlay
    // refuses it and it does not tick.
    if (!SpawnParameters.bDeferConstruction)
    {
        Actor->FinishSpawning(SpawnTransform);
    }
    return Actor;
}

// An actor of another world is refused here.
bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
    return Actor != nullptr && Actor->GetWorld() == this && Actor->Destroy(bNetForce, bShouldModifyLevel);
}

// The list holds weak pointers, so controllers that are gone are skipped and the oldest living one
// is returned.
APlayerController* UWorld::GetFirstPlayerController() const
{
    for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllers)
    {
        if (APlayerController* Found = Controller.Get())
        {
            return Found;
        }
    }
    return nullptr;
}

void UWorld::AddController(AController* Controller)
{
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
    {
        // Adding the same controller twice leaves one entry.
        PlayerControllers.AddUnique(PlayerController);
    }
}

void UWorld::RemoveController(AController* Controller)
{
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
    {
        PlayerControllers.Remove(PlayerController);
    }
}

ULineBatchComponent* UWorld::GetLineBatcher(ELineBatcherType Type) const
{
    // The enum value is the array index, so the order in which CreateWorld adds the batchers must
    // match the enum.
    const int32 Index = int32(Type);
    return LineBatchers.IsValidIndex(Index) ? LineBatchers[Index].Get() : nullptr;
}

UWorld* UWorld::CreateWorld(UGameInstance* GameInstance, ENetMode InNetMode, FName WorldName)
{
    // A world without a game instance is placed in the transient package.
    UObject* Outer = GameInstance != nullptr ? static_cast<UObject*>(GameInstance) : GetTransientPackage();
    UWorld* World = NewObject<UWorld>(Outer, UWorld::StaticClass(), WorldName);
    World->NetMode = InNetMode;
    World->OwningGameInstance = GameInstance;

    for (const ELineBatcherType Type : {ELineBatcherType::World, ELineBatcherType::WorldPersistent,
                                        ELineBatcherType::Foreground, ELineBatcherType::ForegroundPersistent})
    {
        ULineBatchComponent* LineBatcher = NewObject<ULineBatchComponent>(World);
        LineBatcher->bIsPersistent =
            Type == ELineBatcherType::WorldPersistent || Type == ELineBatcherType::ForegroundPersistent;
        World->LineBatchers.Add(LineBatcher);
    }

    if (GameInstance != nullptr)
    {
        GameInstance->SetWorld(World);
    }
    if (GEngine != nullptr)
    {
        GEngine->AddWorld(World);
    }
    // Subsystems start last, when the net mode, game instance and line batchers are already in
    // place for them to use.
    World->Subsystems.Initialize(World);
    return World;
}

void UWorld::BeginPlay()
{
    if (bBegunPlay || bIsTearingDown)
    {
        return;
    }
    // Set before any callback runs, so an actor spawned from one begins play by itself in
    // FinishSpawning.
    bBegunPlay = true;
    for (USubsystem* Subsystem : Subsystems.GetSubsystems())
    {
        CastChecked<UWorldSubsystem>(Subsystem)->OnWorldBeginPlay(*this);
    }
    // The count is fixed up front because actors spawned during the loop start themselves. With
    // three actors, a fourth spawned by the first lands at index 3 and is not visited.
    const int32 NumActors = Actors.Num();
    for (int32 Index = 0; Index < NumActors; ++Index)
    {
        if (AActor* Actor = Actors[Index])
        {
            Actor->DispatchBeginPlay();
        }
    }
}

// Teardown runs from the users of the world down to what they use: actors first, then connections,
// subsystems and timers, and last the links from the game instance and engine.
void UWorld::DestroyWorld(EEndPlayReason::Type Reason)
{
    if (bIsTearingDown)
    {
        return;
    }
    // Set first, so handlers and EndPlay code can neither spawn into the world nor start a second
    // teardown.
    bIsTearingDown = true;
    FWorldDelegates::OnWorldBeginTearDown.Broadcast(this);
    const TArray<TObjectPtr<AActor>> ActorsToEnd = Actors;
    for (AActor* Actor : ActorsToEnd)
    {
        if (Actor != nullptr)
        {
            Actor->RouteEndPlay(Reason);
        }
    }
    // A second pass, so every actor has ended play before the first is destroyed. Destroy routes
    // EndPlay too, but that finds play already ended, so actors see Reason and not Destroyed.
    for (AActor* Actor : ActorsToEnd)
    {
        if (Actor != nullptr)
        {
            Actor->Destroy();
        }
    }
    Actors.Reset();
    PlayerControllers.Reset();
    if (NetDriver != nullptr)
    {
        // This also closes the matching ends in the other worlds.
        NetDriver->Shutdown();
    }
    Subsystems.Deinitialize();
    // Replacing the manager drops all pending timers while leaving a usable one behind for late
    // callers.
    TimerManager = MakeUnique<FTimerManager>();
    // The game instance may have moved on to another world, whose link must stay.
    if (OwningGameInstance != nullptr && OwningGameInstance->GetWorld() == this)
    {
        OwningGameInstance->SetWorld(nullptr);
    }
    if (GEngine != nullptr)
    {
        GEngine->RemoveWorld(this);
    }
    MarkAsGarbage();
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
    if (bIsTearingDown)
    {
        return;
    }
    // Counted before deliveries and timers run, so an actor they spawn gets its first tick in the
    // next frame.
    const int32 NumActorsBeforeTick = Actors.Num();
    if (NetDriver != nullptr)
    {
        NetDriver->TickDispatch(UEngine::GetHostFrameNumber());
    }
    // Clocks advance after deliveries and before timers, so received calls still see the previous
    // tick's time.
    TimeSeconds += DeltaSeconds;
    RealTimeSeconds += DeltaSeconds;
    DeltaTimeSeconds = DeltaSeconds;
    TimerManager->Tick(DeltaSeconds);
    TickActors(TickType, DeltaSeconds, NumActorsBeforeTick);
    RemoveDestroyedActors();
}

void UWorld::SetNetDriver(UNetDriver* InNetDriver)
{
    NetDriver = InNetDriver;
}

void UWorld::FlushPersistentDebugDrawRecords() const
{
    DebugDrawRecords.RemoveAll([](const FDebugDrawRecord& Record) { return Record.bPersistent; });
}

void UWorld::TickActors(ELevelTick TickType, float DeltaSeconds, int32 NumActorsToTick)
{
    TArray<UActorComponent*> Components;
    // The second bound is needed because a tick may empty Actors, as DestroyWorld does.
    for (int32 Index = 0; Index < NumActorsToTick && Index < Actors.Num(); ++Index)
    {
        AActor* Actor = Actors[Index];
        if (Actor == nullptr || !Actor->HasActorBegunPlay() || Actor->IsActorBeingDestroyed())
        {
            continue;
        }
        // Only the actor's own tick depends on this; its components are ticked below even when it
        // is switched off.
        if (Actor->CanTickNow())
        {
            Actor->Tick(DeltaSeconds);
        }
        Actor->GetComponents(Components);
        for (UActorComponent* Component : Components)
        {
            // Tested again for each component, since the actor's tick or an earlier component may
            // have destroyed the actor.
            if (!Actor->IsActorBeingDestroyed() && Component->CanTickNow())
            {
                Component->TickComponent(DeltaSeconds, TickType, &Component->PrimaryComponentTick);
            }
        }
    }
}

void UWorld::RemoveDestroyedActors()
{
    Actors.RemoveAll(
        [](const TObjectPtr<AActor>& Actor) { return Actor == nullptr || Actor->IsActorBeingDestroyed(); });
}

bool UWorld::IsNameTaken(FName Name)
{
    // The null class matches objects of any type directly inside the world, so a non-actor can
    // also hold the name.
    return StaticFindObjectFast(nullptr, this, Name) != nullptr;
}
