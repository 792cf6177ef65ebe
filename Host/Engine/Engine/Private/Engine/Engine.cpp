/*
 * Starts, ticks and stops the single engine object, which owns the asset manager, the game
 * instances and the engine subsystems and keeps the list of worlds. StartEngine publishes GEngine
 * early and StopEngine clears it last, so code run during either can still reach the engine. Each
 * tick runs queued game thread tasks and then the worlds. When a module registers new types,
 * OnTypesRegistered passes the news on to the subsystem collections.
 */
#include "Engine/Engine.h"

#include "Async/TaskGraphInterfaces.h"
#include "Engine/AssetManager.h"
#include "Engine/EngineContent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogEngine);

UEngine* GEngine = nullptr;

namespace
{
    // Counts engine ticks for the whole process; starting the engine again does not reset it.
    uint64 HostFrameNumber = 0;
}

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
    UWorld* World = Object != nullptr ? Object->GetWorld() : nullptr;
    if (World != nullptr)
    {
        return World;
    }
    switch (ErrorMode)
    {
    case EGetWorldErrorMode::ReturnNull:
        break;
    case EGetWorldErrorMode::LogAndReturnNull:
        UE_LOG(LogEngine, Warning, TEXT("No world was found for object (%s) passed in to GetWorldFromContextObject."),
               Object != nullptr ? *Object->GetFullName() : TEXT("None"));
        break;
    case EGetWorldErrorMode::Assert:
        // Where checks are compiled out, this case falls through to the null return like the
        // others.
        checkf(false, TEXT("No world was found for object (%s) passed in to GetWorldFromContextObject."),
               Object != nullptr ? *Object->GetFullName() : TEXT("None"));
        break;
    }
    return nullptr;
}

UEngine* UEngine::StartEngine()
{
    // A second start hands back the running engine, so subsystems are not initialized twice.
    if (GEngine != nullptr)
    {
        return GEngine;
    }
    UEngine* Engine = NewObject<UEngine>(GetTransientPackage(), UEngine::StaticClass(), FName(TEXT("Engine")));
    // Rooted so that garbage collection keeps the engine until StopEngine unroots it.
    Engine->AddToRoot();
    GEngine = Engine;
    Engine->AssetManager = NewObject<UAssetManager>(Engine);
    // The handle is kept because StopEngine needs it to unsubscribe.
    Engine->TypesRegisteredHandle =
        FModuleManager::Get().OnProcessLoadedObjectsCallback().AddUObject(Engine, &UEngine::OnTypesRegistered);
    AddEngineContent();
    // Last, so that subsystems find GEngine, the asset manager and the built-in content ready when
    // they initialize.
    Engine->Subsystems.Initialize(Engine);
    return Engine;
}

void UEngine::StopEngine()
{
    UEngine* Engine = GEngine;
    if (Engine == nullptr)
    {
        return;
    }
    // Worlds go first, while the game instances and subsystems they may use still exist. The loop
    // runs over a copy, so a world may leave the list as it is destroyed.
    for (UWorld* World : TArray<TObjectPtr<UWorld>>(Engine->Worlds))
    {
        World->DestroyWorld(EEndPlayReason::Quit);
    }
    // Copied because DestroyGameInstance removes each entry from the list.
    for (UGameInstance* GameInstance : TArray<TObjectPtr<UGameInstance>>(Engine->GameInstances))
    {
        Engine->DestroyGameInstance(GameInstance);
    }
    Engine->Subsystems.Deinitialize();
    FModuleManager::Get().OnProcessLoadedObjectsCallback().Remove(Engine->TypesRegisteredHandle);
    Engine->AssetManager = nullptr;
    Engine->RemoveFromRoot();
    Engine->MarkAsGarbage();
    GEngine = nullptr;
}

UGameInstance* UEngine::CreateGameInstance(TSubclassOf<UGameInstance> GameInstanceClass)
{
    // Without a class, the base game instance class is used.
    UClass* Class = GameInstanceClass.Get() != nullptr ? GameInstanceClass.Get() : UGameInstance::StaticClass();
    UGameInstance* GameInstance = NewObject<UGameInstance>(this, Class);
    // Listed before Init, so types registered while it runs reach this instance too.
    GameInstances.Add(GameInstance);
    GameInstance->Init();
    return GameInstance;
}

void UEngine::DestroyGameInstance(UGameInstance* GameInstance)
{
    // An instance that is not listed is ignored, which makes a second destroy of the same one
    // harmless.
    if (GameInstance == nullptr || !GameInstances.Contains(GameInstance))
    {
        return;
    }
    if (UWorld* World = GameInstance->GetWorld())
    {
        // The world ends before Shutdown, while the instance still has its players and subsystems.
        World->DestroyWorld(EEndPlayReason::Quit);
    }
    GameInstance->Shutdown();
    GameInstances.Remove(GameInstance);
    GameInstance->MarkAsGarbage();
}

void UEngine::Tick(float DeltaSeconds, bool)
{
    ++HostFrameNumber;
    // Run before the worlds, so they see the results of queued tasks within the same frame.
    FGameThreadTaskQueue::RunPending();
    for (UWorld* World : TArray<TObjectPtr<UWorld>>(Worlds))
    {
        // The copied list may still hold a world destroyed by one that ticked earlier in this
        // loop.
        if (IsValid(World))
        {
            World->Tick(LEVELTICK_All, DeltaSeconds);
        }
    }
}

uint64 UEngine::GetHostFrameNumber()
{
    return HostFrameNumber;
}

void UEngine::AddWorld(UWorld* World)
{
    Worlds.AddUnique(World);
}

void UEngine::RemoveWorld(UWorld* World)
{
    Worlds.Remove(World);
}

void UEngine::OnTypesRegistered(FName)
{
    // Goes from the engine to the game instances, which pass it on to their local players, and
    // then to the worlds.
    Subsystems.AddNewlyRegisteredClasses();
    for (UGameInstance* GameInstance : GameInstances)
    {
        if (GameInstance != nullptr)
        {
            GameInstance->AddNewlyRegisteredSubsystemClasses();
        }
    }
    for (UWorld* World : Worlds)
    {
        if (World != nullptr)
        {
            World->AddNewlyRegisteredSubsystemClasses();
        }
    }
}
