#include "Modules/ModuleManager.h"

// Loading the loader by name registers its reflected types, among them its subsystems, which every game
// instance, world and the engine then create.
IMPLEMENT_MODULE(FDefaultModuleImpl, Corvane)
