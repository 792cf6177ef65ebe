#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/World.h"

class UGameInstance;
class UWorld;

// A fresh engine with one game instance and one world per test; Tick is the host tick.
class FEngineTestSession
{
public:
    explicit FEngineTestSession(ENetMode NetMode = NM_Standalone, bool bBeginPlay = true);
    ~FEngineTestSession();
    FEngineTestSession(const FEngineTestSession&) = delete;
    FEngineTestSession& operator=(const FEngineTestSession&) = delete;

    void Tick(float DeltaSeconds = 0.125f);

    // Generated names count on through the whole test program, so tests that read names give their own.
    template <class T>
    T* SpawnNamed(const TCHAR* Name)
    {
        FActorSpawnParameters Parameters;
        Parameters.Name = Name;
        return World->SpawnActor<T>(Parameters);
    }

    UGameInstance* GameInstance = nullptr;
    UWorld* World = nullptr;
};
