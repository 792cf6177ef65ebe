#pragma once

// Reflected types the engine's tests spawn, bind timers to and find as subsystems.

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "Subsystems/EngineSubsystem.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/WorldSubsystem.h"
#include "EngineTestTypes.generated.h"

// Where the test types write what happened to them, in order ("Tick Root", "EndPlay(0) EventActor_0", ...).
ENGINETESTFIXTURES_API TArray<FString>& GetEngineTestEvents();

UCLASS()
class ENGINETESTFIXTURES_API UTimerTarget : public UObject
{
    GENERATED_BODY()

public:
    UFUNCTION()
    void OnTimer();

    int32 Calls = 0;
    // Runs inside OnTimer when set, so a test can act from within a timer callback.
    TFunction<void()> DuringCall;
};

UCLASS()
class ENGINETESTFIXTURES_API UEventComponent : public USceneComponent
{
    GENERATED_BODY()

public:
    UEventComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    virtual void BeginPlay() override;
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    virtual void TickComponent(float DeltaTime, ELevelTick TickType,
                               FActorComponentTickFunction* ThisTickFunction) override;
};

// Ticks and logs; has a root scene component and one more event component attached to it.
UCLASS()
class ENGINETESTFIXTURES_API AEventActor : public AActor
{
    GENERATED_BODY()

public:
    AEventActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    virtual void Tick(float DeltaSeconds) override;

    UPROPERTY()
    TObjectPtr<UEventComponent> Root;

    UPROPERTY()
    TObjectPtr<UEventComponent> Child;

protected:
    virtual void BeginPlay() override;
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};

UCLASS()
class ENGINETESTFIXTURES_API AOtherEventActor : public AEventActor
{
    GENERATED_BODY()
};

UCLASS()
class ENGINETESTFIXTURES_API UEventWorldSubsystem : public UWorldSubsystem
{
    GENERATED_BODY()

public:
    virtual void Initialize(FSubsystemCollectionBase& Collection) override;
    virtual void Deinitialize() override;
    virtual void OnWorldBeginPlay(UWorld& InWorld) override;
};

// Only for worlds that are not clients, to show ShouldCreateSubsystem deciding.
UCLASS()
class ENGINETESTFIXTURES_API UServerOnlyWorldSubsystem : public UWorldSubsystem
{
    GENERATED_BODY()

public:
    virtual bool ShouldCreateSubsystem(UObject* Outer) const override;
};

UCLASS()
class ENGINETESTFIXTURES_API UEventGameInstanceSubsystem : public UGameInstanceSubsystem
{
    GENERATED_BODY()
};

UCLASS()
class ENGINETESTFIXTURES_API UEventEngineSubsystem : public UEngineSubsystem
{
    GENERATED_BODY()
};
