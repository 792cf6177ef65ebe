#pragma once

#include "Async/TaskGraphInterfaces.h"
#include "CoreTypes.h"
#include "Templates/Function.h"

// Queues Function to run on the given named thread. For the game thread that is the next host tick, also when
// the caller is the game thread itself.
CORE_API void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function);
