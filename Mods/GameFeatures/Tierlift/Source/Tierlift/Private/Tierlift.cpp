#include "Modules/ModuleManager.h"

// A script library and nothing else: the engine's default module object serves.
IMPLEMENT_MODULE(FDefaultModuleImpl, Tierlift)
