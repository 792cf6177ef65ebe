/*
 * Registers the Pacewell module and defines its log category; starting and stopping it only writes
 * a verbose message.
 */
#include "Pacewell.h"

#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogPacewell);

void FPacewellModule::StartupModule()
{
    UE_LOG(LogPacewell, Verbose, TEXT("Pacewell module loaded."));
}

void FPacewellModule::ShutdownModule()
{
    UE_LOG(LogPacewell, Verbose, TEXT("Pacewell module shutting down."));
}

IMPLEMENT_MODULE(FPacewellModule, Pacewell)
