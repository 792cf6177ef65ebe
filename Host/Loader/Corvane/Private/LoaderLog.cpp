/*
 * Defines the log categories that LoaderLog.h declares.
 */
#include "LoaderLog.h"

DEFINE_LOG_CATEGORY(LogConfigManager);
DEFINE_LOG_CATEGORY(LogSessionSettings);
DEFINE_LOG_CATEGORY(LogModNetworkHandler);
DEFINE_LOG_CATEGORY(LogModLoader);
