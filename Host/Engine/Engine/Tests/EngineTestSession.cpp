/*
 * Builds and tears down the engine state that tests in one process share, so that events and
 * queued tasks do not pass from one test to the next.
 */
#include "EngineTestSession.h"

#include "Async/TaskGraphInterfaces.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/HostAssetRegistry.h"
#include "Engine/World.h"
#include "EngineTestTypes.h"
#include "UObject/GarbageCollection.h"

FEngineTestSession::FEngineTestSession(ENetMode NetMode, bool bBeginPlay)
{
    GetEngineTestEvents().Reset();
    FGameThreadTaskQueue::ResetForTests();
    UEngine* Engine = UEngine::StartEngine();
    GameInstance = Engine->CreateGameInstance();
    World = UWorld::CreateWorld(GameInstance, NetMode);
    if (bBeginPlay)
    {
        World->BeginPlay();
    }
}

FEngineTestSession::~FEngineTestSession()
{
    UEngine::StopEngine();
    FHostAssetRegistry::Get().Reset();
    FGameThreadTaskQueue::ResetForTests();
    // Collects after the engine is stopped and the registry and queue are reset, so that objects
    // they referred to can go too.
    CollectGarbage();
    GetEngineTestEvents().Reset();
}

void FEngineTestSession::Tick(float DeltaSeconds)
{
    GEngine->Tick(DeltaSeconds);
}
