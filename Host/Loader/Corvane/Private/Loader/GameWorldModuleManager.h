#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"

#include "GameWorldModuleManager.generated.h"

class AModSubsystem;
class UGameWorldModule;

// The loader's part of a world: the mods' world modules and the mod subsystems spawned into it.
UCLASS()
class UGameWorldModuleManager : public UWorldSubsystem
{
    GENERATED_BODY()

public:
    virtual void Initialize(FSubsystemCollectionBase& Collection) override;
    virtual void OnWorldBeginPlay(UWorld& InWorld) override;
    virtual void Deinitialize() override;

    // Destroys the world modules and the mod subsystems; only the first call does anything. The world's
    // teardown calls it before any actor ends play, so the modules still find the player.
    void Unload();

    UGameWorldModule* FindModule(const FString& ModReference) const;
    TArray<AModSubsystem*> GetModSubsystems() const;

private:
    void CreateModules();
    void SpawnModSubsystems();
    void OnWorldBeginTearDown(UWorld* TearingDownWorld);

    UPROPERTY()
    TArray<TObjectPtr<UGameWorldModule>> Modules;

    UPROPERTY()
    TArray<TObjectPtr<AModSubsystem>> ModSubsystems;

    TArray<FString> ModReferences;
    FDelegateHandle TearDownHandle;
    bool bUnloaded = false;
};
