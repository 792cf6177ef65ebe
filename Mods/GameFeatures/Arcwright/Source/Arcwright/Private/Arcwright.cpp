#include "Arcwright.h"

#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogArcwright);

// The module's real start is the loader's life-cycle call on its game-instance module.
IMPLEMENT_GAME_MODULE(FDefaultGameModuleImpl, Arcwright)
