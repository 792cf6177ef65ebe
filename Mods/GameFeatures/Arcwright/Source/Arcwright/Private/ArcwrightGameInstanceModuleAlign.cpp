/*
 * Lets callers read and steer the Align mode through the module, which forwards to the current
 * handler if that is an Align handler. The cast is made anew at each call, so under another mode,
 * or with no handler, the getters answer with fixed defaults and the commands do nothing. None of
 * the values is copied into the module.
 */
#include "ArcwrightGameInstanceModule.h"

#include "AlignModeHandler.h"

namespace
{
    // What GetAlignCurveStrength reports without an Align handler: a new handler's strength.
    constexpr float DefaultAlignCurveStrength = 0.55f;
}

float UArcwrightGameInstanceModule::GetAlignCurveStrength() const
{
    const UAlignModeHandler* const Handler = Cast<UAlignModeHandler>(CurrentModeHandler);
    // Cast turns a null handler into null as well, so 0.55 is the answer both without a handler
    // and under another mode.
    return Handler != nullptr ? Handler->GetCurveStrength() : DefaultAlignCurveStrength;
}

EHologramZoopDirections UArcwrightGameInstanceModule::GetCurrentAlignDirection() const
{
    const UAlignModeHandler* const Handler = Cast<UAlignModeHandler>(CurrentModeHandler);
    return Handler != nullptr ? Handler->CurrentTargetDirection : EHologramZoopDirections::None;
}

void UArcwrightGameInstanceModule::AlignIncreaseCurveStrength()
{
    if (UAlignModeHandler* const Handler = Cast<UAlignModeHandler>(CurrentModeHandler))
    {
        Handler->IncreaseCurveStrength();
    }
}

void UArcwrightGameInstanceModule::AlignDecreaseCurveStrength()
{
    if (UAlignModeHandler* const Handler = Cast<UAlignModeHandler>(CurrentModeHandler))
    {
        Handler->DecreaseCurveStrength();
    }
}

void UArcwrightGameInstanceModule::CycleAlignDirectionForward()
{
    if (UAlignModeHandler* const Handler = Cast<UAlignModeHandler>(CurrentModeHandler))
    {
        Handler->CycleDirectionForward();
    }
}

void UArcwrightGameInstanceModule::CycleAlignDirectionBackward()
{
    if (UAlignModeHandler* const Handler = Cast<UAlignModeHandler>(CurrentModeHandler))
    {
        Handler->CycleDirectionBackward();
    }
}
