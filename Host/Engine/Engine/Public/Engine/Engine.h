#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Subsystems/EngineSubsystem.h"
#include "Engine.generated.h"

class UAssetManager;
class UGameInstance;
class UGameViewportClient;
class UWorld;

enum class EGetWorldErrorMode
{
    ReturnNull,
    // Logs a warning to LogEngine, then returns null.
    LogAndReturnNull,
    Assert,
};

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogEngine, Log, All);

// The engine: its subsystems, the game instances and worlds of the process, and the host tick.
UCLASS()
class ENGINE_API UEngine : public UObject
{
    GENERATED_BODY()

public:
    UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;
    UWorld* GetWorldFromContextObjectChecked(const UObject* Object) const
    {
        return GetWorldFromContextObject(Object, EGetWorldErrorMode::Assert);
    }

    template <class TSubsystemClass>
    TSubsystemClass* GetEngineSubsystem() const
    {
        return Subsystems.GetSubsystem<TSubsystemClass>();
    }
    UEngineSubsystem* GetEngineSubsystemBase(TSubclassOf<UEngineSubsystem> SubsystemClass) const
    {
        return Subsystems.GetSubsystem(SubsystemClass);
    }

    // Host API: GEngine comes and goes with these. Starting puts the engine's own content in memory
    // ("/Engine/BasicShapes/Plane.Plane") and creates the engine subsystems; stopping destroys every world (ending
    // play with Quit), shuts the game instances down and deinitialises the subsystems.
    static UEngine* StartEngine();
    static void StopEngine();

    // Host API: a game instance, already initialised.
    UGameInstance* CreateGameInstance(TSubclassOf<UGameInstance> GameInstanceClass = nullptr);
    void DestroyGameInstance(UGameInstance* GameInstance);

    // Host API: the host tick. Runs the game thread's task queue, then ticks every world in creation order.
    virtual void Tick(float DeltaSeconds, bool bIdleMode = false);
    // Counts host ticks; the loopback connections deliver by it.
    static uint64 GetHostFrameNumber();

    // Host API: the worlds and game instances, in creation order.
    const TArray<TObjectPtr<UWorld>>& GetWorlds() const
    {
        return Worlds;
    }
    const TArray<TObjectPtr<UGameInstance>>& GetGameInstances() const
    {
        return GameInstances;
    }
    void AddWorld(UWorld* World);
    void RemoveWorld(UWorld* World);
    UAssetManager* GetAssetManager() const
    {
        return AssetManager;
    }

    // The game's viewport; null while the process shows none (a dedicated server, a session without a window).
    // Whoever sets it keeps the object alive.
    UGameViewportClient* GameViewport = nullptr;

private:
    void OnTypesRegistered(FName ModuleName);

    UPROPERTY()
    TArray<TObjectPtr<UWorld>> Worlds;

    UPROPERTY()
    TArray<TObjectPtr<UGameInstance>> GameInstances;

    UPROPERTY()
    TObjectPtr<UAssetManager> AssetManager;

    FObjectSubsystemCollection<UEngineSubsystem> Subsystems;
    FDelegateHandle TypesRegisteredHandle;
};

extern ENGINE_API UEngine* GEngine;
