/*
 * Keeps a tick function's on/off state across registration. Before registration a change is only
 * stored as a request; registering turns it into bEnabled.
 */
#include "Engine/EngineBaseTypes.h"

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
    if (bRegistered)
    {
        bEnabled = bInEnabled && bCanEverTick;
        return;
    }
    bHasEnableRequest = true;
    bEnableRequest = bInEnabled;
}

bool FTickFunction::IsTickFunctionEnabled() const
{
    if (bRegistered)
    {
        return bEnabled;
    }
    // A request overrides the starting value, but neither helps when bCanEverTick is false.
    return bCanEverTick && (bHasEnableRequest ? bEnableRequest : bStartWithTickEnabled);
}

void FTickFunction::RegisterTickFunction()
{
    if (bRegistered)
    {
        return;
    }
    // Must precede bRegistered, or the query would return the old bEnabled.
    bEnabled = IsTickFunctionEnabled();
    bRegistered = true;
}

void FTickFunction::UnRegisterTickFunction()
{
    if (!bRegistered)
    {
        return;
    }
    // Keep the state as a wish, so a component registered again resumes as it was.
    bHasEnableRequest = true;
    bEnableRequest = bEnabled;
    bRegistered = false;
}
