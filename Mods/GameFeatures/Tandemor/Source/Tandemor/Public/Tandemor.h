#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

DECLARE_LOG_CATEGORY_EXTERN(TandemorModule_Log, Display, All);

class FTandemorModule : public FDefaultGameModuleImpl
{
public:
    // Applies the session's minimum to each building after the game's own begin-play.
    virtual void StartupModule() override;
};
