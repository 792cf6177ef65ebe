/*
 * Registers the module class with the engine and logs one Display line when the module starts and
 * one when it stops.
 */
#include "SampleModule.h"

#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogSampleModule);

void FSampleModule::StartupModule()
{
    UE_LOG(LogSampleModule, Display, TEXT("Sample module started."));
}

void FSampleModule::ShutdownModule()
{
    UE_LOG(LogSampleModule, Display, TEXT("Sample module stopped."));
}

IMPLEMENT_MODULE(FSampleModule, SampleModule)
