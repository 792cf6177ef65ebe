#pragma once

#include "CoreMinimal.h"
#include "SessionSettings/SessionSettingsManager.h"
#include "Subsystem/ModSubsystem.h"

#include "TandemorSubsystem.generated.h"

// Applies a changed minimum to every building of the world; the loader spawns it from the mod's content.
UCLASS()
class TANDEMOR_API ATandemorSubsystem : public AModSubsystem
{
    GENERATED_BODY()

public:
    ATandemorSubsystem();

    // Subscribes to changes of the minimum.
    virtual void Init() override;

    // Both arguments are ignored: the settings are read afresh.
    void OnSessionSettingUpdated(FString StrId, FVariant Value);

private:
    FOnOptionUpdated OnMinConnectionsUpdated;
};
