/*
 * Tells the started game instance module when a world has been initialised and when this world
 * module is destroyed. Both calls go through the static Instance and are skipped while it is null.
 */
#include "ArcwrightGameWorldModule.h"

#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightLog.h"

void UArcwrightGameWorldModule::DispatchLifecycleEvent(ELifecyclePhase Phase)
{
    Super::DispatchLifecycleEvent(Phase);
    if (Phase != ELifecyclePhase::POST_INITIALIZATION)
    {
        return;
    }
    ARCWRIGHT_LOG(Display, "UArcwrightGameWorldModule Initialised");
    if (!ARCWRIGHT_IS_NULL(UArcwrightGameInstanceModule::Instance))
    {
        UArcwrightGameInstanceModule::Instance->OnWorldLoaded();
    }
}

void UArcwrightGameWorldModule::BeginDestroy()
{
    Super::BeginDestroy();
    ARCWRIGHT_LOG(Display, "UArcwrightGameWorldModule Destroyed");
    if (!ARCWRIGHT_IS_NULL(UArcwrightGameInstanceModule::Instance))
    {
        UArcwrightGameInstanceModule::Instance->OnWorldUnloaded();
    }
}
