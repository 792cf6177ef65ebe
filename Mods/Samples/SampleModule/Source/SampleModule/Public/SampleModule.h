/*
 * Declares the module's log category and the class whose two overrides the module manager calls on
 * load and unload.
 */
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

DECLARE_LOG_CATEGORY_EXTERN(LogSampleModule, Log, All);

class FSampleModule : public IModuleInterface
{
public:
    virtual void StartupModule() override;
    virtual void ShutdownModule() override;
};
