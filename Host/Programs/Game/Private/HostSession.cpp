#include "HostSession.h"

#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogHost);

bool FHostSession::Startup(const TArray<FName>& InModuleNames)
{
    for (const FName& ModuleName : InModuleNames)
    {
        if (FModuleManager::Get().LoadModule(ModuleName) == nullptr)
        {
            UE_LOG(LogHost, Error, TEXT("Module '%s' could not be loaded"), *ModuleName.ToString());
            return false;
        }
    }
    return true;
}

void FHostSession::Tick(float InDeltaSeconds)
{
    ++TickCount;
    UE_LOG(LogHost, Verbose, TEXT("Tick %d (%.4f s)"), TickCount, InDeltaSeconds);
}

void FHostSession::Shutdown()
{
    UE_LOG(LogHost, Display, TEXT("Session ends after %d ticks"), TickCount);
    FModuleManager::Get().ShutdownModules();
}
