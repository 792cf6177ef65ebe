/*
 * Declares the loader's log categories, which show messages up to Log verbosity by default.
 */
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogConfigManager, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogSessionSettings, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogModNetworkHandler, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogModLoader, Log, All);
