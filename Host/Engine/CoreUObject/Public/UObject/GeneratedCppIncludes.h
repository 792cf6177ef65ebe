#pragma once

// Everything a generated .gen.cpp file needs.

#include "Patching/PatchPoint.h"
#include "UObject/CompiledInRegistration.h"
#include "UObject/GeneratedEventCalls.h"
#include "UObject/Interface.h"
#include "UObject/ReflectionBuilders.h"

#include <type_traits>
