#pragma once

// A fresh engine for each test, with the loader's process-wide state cleared before and after, and helpers to
// make content stand-ins as a mod's content would.

#include "CoreMinimal.h"
#include "Configuration/ModConfigurationRegistry.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Loader/ModLoader.h"
#include "SessionSettings/SessionSettingsManager.h"
#include "TestLifecycleJournal.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/PropertyByName.h"
#include "UObject/ScriptClass.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A script class of the content, in a package of its own so every test may reuse names.
inline UClass* MakeContentClass(UClass* NativeParent, const TCHAR* Name)
{
    static int32 PackageNumber = 0;
    UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/LoaderTest%d"), ++PackageNumber));
    return CreateScriptClass(NativeParent, FName(Name), Package);
}

class FLoaderTestSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProcessNewlyLoadedUObjects();
        ResetLoaderState();
        UEngine::StartEngine();
    }

    void TearDown() override
    {
        UEngine::StopEngine();
        CollectGarbage();
        ResetLoaderState();
    }

    // A game instance with a world of that net mode that has begun play.
    static UWorld* StartWorld(ENetMode NetMode, UGameInstance* GameInstance = nullptr)
    {
        if (!GameInstance)
        {
            GameInstance = GEngine->CreateGameInstance();
        }
        UWorld* World = UWorld::CreateWorld(GameInstance, NetMode);
        World->BeginPlay();
        return World;
    }

    static void TickEngine(int32 Ticks = 1)
    {
        for (int32 Tick = 0; Tick < Ticks; ++Tick)
        {
            GEngine->Tick(0.1f);
        }
    }

private:
    static void ResetLoaderState()
    {
        FModLoader::Get().ResetForTests();
        FModConfigurationRegistry::Get().ResetForTests();
        USessionSettingsManager::ResetInitialOptionValuesForTests();
        GetTestLifecycleJournal().Empty();
    }
};
