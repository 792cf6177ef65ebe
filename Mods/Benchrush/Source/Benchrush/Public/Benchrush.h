#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

DECLARE_LOG_CATEGORY_EXTERN(LogBenchrush, Verbose, All);

class FBenchrushModule : public FDefaultGameModuleImpl
{
public:
    // Hooks the workbench: choosing a recipe or a user restarts the count, and the production tick is ours.
    virtual void StartupModule() override;
};
