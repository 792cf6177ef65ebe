#include "Drawerkit.h"

#include "DialogManagerWin.h"
#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(DrawerkitLog);

void FDrawerkitModule::StartupModule()
{
    // Every platform of this build has the Shell's dialogs, through the host where it is not Windows, so the
    // warning for a platform without them has no place here.
    ActiveDialogManager = new DialogManagerWin();
}

void FDrawerkitModule::ShutdownModule()
{
    delete ActiveDialogManager;
    ActiveDialogManager = nullptr;
}

IMPLEMENT_MODULE(FDrawerkitModule, Drawerkit)
