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
    virtual void OnWorldBeginPlay(UWorld& InWorld) override;
    virtual void Deinitialize() override;

    // Destroys the world modules and the mod subsystems; only the first call does anything.
    void Unload();

    UGameWorldModule* FindModule(const FString& ModReference) const;
    TArray<AModSubsystem*> GetModSubsystems() const;

private:
    void CreateModules();
    void SpawnModSubsystems();

    UPROPERTY()
    TArray<TObjectPtr<UGameWorldModule>> Modules;

    UPROPERTY()
    TArray<TObjectPtr<AModSubsystem>> ModSubsystems;

    TArray<FString> ModReferences;
    bool bUnloaded = false;
};
