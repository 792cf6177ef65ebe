#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class DialogManager;

DRAWERKIT_API DECLARE_LOG_CATEGORY_EXTERN(DrawerkitLog, Log, All);

// Owns the process's one native dialog manager while the module runs.
class DRAWERKIT_API FDrawerkitModule : public IModuleInterface
{
public:
    virtual void StartupModule() override;
    virtual void ShutdownModule() override;

    // Null before start, after stop, and where the platform has no dialogs.
    DialogManager* ActiveDialogManager = nullptr;
};
