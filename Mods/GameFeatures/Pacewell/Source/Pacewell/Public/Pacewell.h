#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

// Status lines are Verbose, hidden unless the category is raised; problems are Warnings and Errors.
DECLARE_LOG_CATEGORY_EXTERN(LogPacewell, Log, All);

// All of the work happens in the running component that the content adds to the player character.
class FPacewellModule : public IModuleInterface
{
public:
    virtual void StartupModule() override;
    virtual void ShutdownModule() override;
};
