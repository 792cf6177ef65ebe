#pragma once

// A world: its actors, clock, timers, subsystems, net mode and debug drawing.
//
// One world tick (UWorld::Tick), in this order; the host tick (UEngine::Tick) first runs the game thread's
// task queue and then ticks every world in the order they were created:
//   1. the loopback items that reached this world before this host tick (UNetConnection);
//   2. the clock advances by the tick's delta;
//   3. the timers that came due (FTimerManager);
//   4. each actor in spawn order that has begun play and is tick-enabled, then each of that actor's
//      tick-enabled components that has begun play, in the order they joined the actor;
//   5. actors destroyed during the tick leave the actor list.
// Actors spawned during a tick first tick in the next one.

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Templates/UniquePtr.h"
#include "Engine/DebugDrawRecord.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "TimerManager.h"
#include "World.generated.h"

class AActor;
class AController;
class APawn;
class APlayerController;
class UGameInstance;
class ULineBatchComponent;
class UNetDriver;

// The engine's events about worlds, for code that acts on whichever world they name.
class ENGINE_API FWorldDelegates
{
public:
    DECLARE_MULTICAST_DELEGATE_OneParam(FWorldEvent, UWorld*);

    // First thing in UWorld::DestroyWorld: the world is tearing down, its actors are all still alive and playing.
    static FWorldEvent OnWorldBeginTearDown;
};

struct FActorSpawnParameters
{
    // None: a generated name. A name already used in the world fails the spawn.
    FName Name;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    // There is no collision: every method spawns, and bNoFail changes nothing.
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
    bool bNoFail = false;
    // The caller finishes the spawn with AActor::FinishSpawning.
    bool bDeferConstruction = false;
};

UCLASS()
class ENGINE_API UWorld : public UObject
{
    GENERATED_BODY()

public:
    enum class ELineBatcherType : uint8
    {
        World,
        WorldPersistent,
        Foreground,
        ForegroundPersistent,
    };

    UWorld(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
    virtual ~UWorld() override;

    virtual UWorld* GetWorld() const override
    {
        return const_cast<UWorld*>(this);
    }

    ENetMode GetNetMode() const
    {
        return NetMode;
    }
    bool IsNetMode(ENetMode Mode) const
    {
        return NetMode == Mode;
    }

    double GetTimeSeconds() const
    {
        return TimeSeconds;
    }
    double GetRealTimeSeconds() const
    {
        return RealTimeSeconds;
    }
    float GetDeltaSeconds() const
    {
        return DeltaTimeSeconds;
    }

    FTimerManager& GetTimerManager() const
    {
        return *TimerManager;
    }

    UGameInstance* GetGameInstance() const
    {
        return OwningGameInstance;
    }
    template <class T>
    T* GetGameInstance() const
    {
        return Cast<T>(OwningGameInstance);
    }

    template <class TSubsystemClass>
    TSubsystemClass* GetSubsystem() const
    {
        return Subsystems.GetSubsystem<TSubsystemClass>();
    }
    UWorldSubsystem* GetSubsystemBase(TSubclassOf<UWorldSubsystem> SubsystemClass) const
    {
        return Subsystems.GetSubsystem(SubsystemClass);
    }
    template <class TSubsystemClass>
    static TSubsystemClass* GetSubsystem(const UWorld* World)
    {
        return World != nullptr ? World->GetSubsystem<TSubsystemClass>() : nullptr;
    }

    // Null when the class is not an actor class, is abstract, or the name is taken.
    AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
    AActor* SpawnActor(UClass* Class, const FTransform* Transform,
                       const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());

    template <class T>
    T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, nullptr, nullptr, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FTransform& Transform,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
    }

    // The actor exists and has its components but has not begun play until FinishSpawning.
    template <class T>
    T* SpawnActorDeferred(UClass* Class, const FTransform& Transform, AActor* Owner = nullptr,
                          APawn* Instigator = nullptr,
                          ESpawnActorCollisionHandlingMethod CollisionHandlingOverride =
                              ESpawnActorCollisionHandlingMethod::Undefined)
    {
        FActorSpawnParameters SpawnParameters;
        SpawnParameters.Owner = Owner;
        SpawnParameters.Instigator = Instigator;
        SpawnParameters.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
        SpawnParameters.bDeferConstruction = true;
        return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
    }

    bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

    APlayerController* GetFirstPlayerController() const;
    template <class T>
    T* GetFirstPlayerController() const
    {
        return Cast<T>(GetFirstPlayerController());
    }
    // In the order they began: controllers register themselves when they spawn.
    const TArray<TWeakObjectPtr<APlayerController>>& GetPlayerControllers() const
    {
        return PlayerControllers;
    }
    void AddController(AController* Controller);
    void RemoveController(AController* Controller);

    bool HasBegunPlay() const
    {
        return bBegunPlay;
    }
    bool IsTearingDown() const
    {
        return bIsTearingDown;
    }

    UNetDriver* GetNetDriver() const
    {
        return NetDriver;
    }

    ULineBatchComponent* GetLineBatcher(ELineBatcherType Type) const;

    // Host API: creation, play and teardown. A world belongs to one game instance; the game instance's world
    // becomes this one.
    static UWorld* CreateWorld(UGameInstance* GameInstance, ENetMode InNetMode, FName WorldName = NAME_None);
    // The subsystems' OnWorldBeginPlay, then every actor's begin-play; actors spawned later begin at spawn.
    void BeginPlay();
    // Raises FWorldDelegates::OnWorldBeginTearDown, ends play of every actor with the reason, deinitialises the
    // subsystems, leaves the engine, marks the world and its actors as garbage.
    void DestroyWorld(EEndPlayReason::Type Reason = EEndPlayReason::Quit);
    void Tick(ELevelTick TickType, float DeltaSeconds);

    // Host API: actors in spawn order. Destroyed actors leave at the end of the tick (or of the next one when
    // destroyed between ticks); until then they are in the list, being destroyed.
    const TArray<TObjectPtr<AActor>>& GetActorsForHost() const
    {
        return Actors;
    }
    void SetNetDriver(UNetDriver* InNetDriver);
    void AddNewlyRegisteredSubsystemClasses()
    {
        Subsystems.AddNewlyRegisteredClasses();
    }

    // Host API: what debug drawing recorded. Drawing does not change the world, so it works on a const one.
    const TArray<FDebugDrawRecord>& GetDebugDrawRecords() const
    {
        return DebugDrawRecords;
    }
    FDebugDrawRecord& AddDebugDrawRecord() const
    {
        const int32 Index = DebugDrawRecords.AddDefaulted();
        return DebugDrawRecords[Index];
    }
    // Drops the persistent records: they are no longer shown.
    void FlushPersistentDebugDrawRecords() const;
    void ClearDebugDrawRecords()
    {
        DebugDrawRecords.Reset();
    }

private:
    void TickActors(ELevelTick TickType, float DeltaSeconds, int32 NumActorsToTick);
    void RemoveDestroyedActors();
    bool IsNameTaken(FName Name);

    UPROPERTY()
    TObjectPtr<UGameInstance> OwningGameInstance;

    UPROPERTY()
    TObjectPtr<UNetDriver> NetDriver;

    UPROPERTY()
    TArray<TObjectPtr<ULineBatchComponent>> LineBatchers;

    UPROPERTY()
    TArray<TObjectPtr<AActor>> Actors;

    TArray<TWeakObjectPtr<APlayerController>> PlayerControllers;
    FObjectSubsystemCollection<UWorldSubsystem> Subsystems;
    TUniquePtr<FTimerManager> TimerManager;
    mutable TArray<FDebugDrawRecord> DebugDrawRecords;
    ENetMode NetMode = NM_Standalone;
    double TimeSeconds = 0.0;
    double RealTimeSeconds = 0.0;
    float DeltaTimeSeconds = 0.f;
    bool bBegunPlay = false;
    bool bIsTearingDown = false;
};
