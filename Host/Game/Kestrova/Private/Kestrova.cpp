#include "Modules/ModuleManager.h"

// The game's module; its objects are all it brings, so the default module object serves.
IMPLEMENT_GAME_MODULE(FDefaultGameModuleImpl, Kestrova)
