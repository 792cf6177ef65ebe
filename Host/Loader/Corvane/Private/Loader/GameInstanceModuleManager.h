#pragma once

#include "CoreMinimal.h"
#include "Module/ModModule.h"
#include "Subsystems/GameInstanceSubsystem.h"

#include "GameInstanceModuleManager.generated.h"

class UGameInstanceModule;

// The loader's part of a game instance: the mods' game-instance modules and how far they have started.
UCLASS()
class UGameInstanceModuleManager : public UGameInstanceSubsystem
{
    GENERATED_BODY()

public:
    virtual void Initialize(FSubsystemCollectionBase& Collection) override;

    // Dispatches the last phase, once; the first world to begin play asks for it.
    void PostInitialize();

    UGameInstanceModule* FindModule(const FString& ModReference) const;

private:
    void Dispatch(ELifecyclePhase Phase);

    UPROPERTY()
    TArray<TObjectPtr<UGameInstanceModule>> Modules;

    // The mod of each module, by position.
    TArray<FString> ModReferences;
    bool bPostInitialized = false;
};
