/*
 * Installs a hook at module startup on the building class's virtual begin-play, which hands each
 * building to the power link rule afterwards.
 */
#include "Tandemor.h"

#include "Buildables/KSBuildable.h"
#include "Modules/ModuleManager.h"
#include "Patching/HookMacros.h"
#include "TandemorPowerLinkRule.h"

DEFINE_LOG_CATEGORY(TandemorModule_Log);

void FTandemorModule::StartupModule()
{
    HOOK_AFTER_VIRTUAL(AKSBuildable::BeginPlay, GetMutableDefault<AKSBuildable>(),
                       [](AKSBuildable* Buildable) { FTandemorPowerLinkRule::ApplyAfterBeginPlay(Buildable); });
}

IMPLEMENT_GAME_MODULE(FTandemorModule, Tandemor)
