#pragma once

// The log category of calls made by name: functions invoked through reflection, dynamic delegates, events.

#include "Logging/LogMacros.h"

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogScript, Log, All);
