#include "Modules/ModuleManager.h"

// The module needs nothing at start: the library's default object starts the worker when the classes register.
IMPLEMENT_MODULE(FDefaultModuleImpl, Quaylink)
