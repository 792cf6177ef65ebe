/*
 * Answers the questions of the hook rules from the module's Instance and the objects passed in,
 * and keeps no state of its own. A missing module, handler, hologram or instigator gives null or
 * false without a log entry, which a rule can take as a sign to leave the game's behaviour alone.
 */
#include "ArcwrightHookConditions.h"

#include "ArcwrightGameInstanceModule.h"
#include "CurveModeHandler.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "GameFramework/Pawn.h"
#include "Hologram/KSHologram.h"

UArcwrightGameInstanceModule* FArcwrightHookConditions::FindModuleOfRegisteredGun(
    const UKSBuildGunStateBuild* BuildState)
{
    UArcwrightGameInstanceModule* const Module = UArcwrightGameInstanceModule::Instance;
    // Without the test of the module's gun, a build state that has no gun would match a module
    // that has none, null against null.
    if (Module == nullptr || Module->BuildGun == nullptr || BuildState == nullptr ||
        BuildState->GetBuildGun() != Module->BuildGun)
    {
        return nullptr;
    }
    return Module;
}

UObject* FArcwrightHookConditions::FindHandler()
{
    const UArcwrightGameInstanceModule* const Module = UArcwrightGameInstanceModule::Instance;
    return Module != nullptr ? Module->CurrentModeHandler.Get() : nullptr;
}

bool FArcwrightHookConditions::IsLocalHologram(const AKSHologram* Hologram)
{
    const APawn* const Instigator = Hologram != nullptr ? Hologram->GetConstructionInstigator() : nullptr;
    return Instigator != nullptr && Instigator->IsLocallyControlled();
}

bool FArcwrightHookConditions::IsHeld(UObject* Handler)
{
    return Handler != nullptr && ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler);
}
