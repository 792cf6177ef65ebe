#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Loader/ModContent.h"

class UGameInstance;

// One test's game: the mods' content given to the loader, their modules loaded through the module manager as
// the game loads them, then an engine with one game instance and one world that has begun play. Everything
// process-wide that this touches is reset again when the session ends. Setup that fails is a check failure.
class FKestrovaTestSession
{
public:
    explicit FKestrovaTestSession(const TArray<FName>& ModuleNames = {}, const TArray<FModContent>& Mods = {},
                                  ENetMode NetMode = NM_Standalone);
    ~FKestrovaTestSession();
    FKestrovaTestSession(const FKestrovaTestSession&) = delete;
    FKestrovaTestSession& operator=(const FKestrovaTestSession&) = delete;

    // One host tick.
    void Tick(float DeltaSeconds);

    // SetUp runs on the spawned actor before its begin-play, as a building's saved state is laid in.
    template <class T, class SetUpType>
    T* Spawn(SetUpType&& SetUp) const
    {
        T* Actor = World->SpawnActorDeferred<T>(T::StaticClass(), FTransform::Identity);
        SetUp(*Actor);
        Actor->FinishSpawning(FTransform::Identity);
        return Actor;
    }

    template <class T>
    T* Spawn() const
    {
        return World->SpawnActor<T>();
    }

    UGameInstance* GameInstance = nullptr;
    UWorld* World = nullptr;

private:
    static void ResetProcessState();
};
