/*
 * Installs two hooks that turn on the same test, whether a build mode is the module's curved mode.
 * One cancels the gun's request to switch to that mode, the other answers the construct check with
 * true while the gun is in it. Once the module is gone the test fails, and both hooks let the
 * game's functions run as if they were not there. Only the mode switch hook hands out a handle, so
 * only that one can be taken out again here.
 */
#include "ArcwrightServerHooks.h"

#include "Arcwright_Helpers.h"
#include "ArcwrightGameInstanceModule.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "Hologram/KSHologram.h"
#include "Patching/HookMacros.h"
#include "UObject/WeakObjectPtrTemplates.h"

namespace
{
    // Only a mode the content set counts: without one, no request and no hologram is taken for the module's.
    bool IsCurvedMode(const TWeakObjectPtr<UArcwrightGameInstanceModule>& Module,
                      const TSubclassOf<UKSBuildGunModeDescriptor>& Mode)
    {
        const UClass* const CurvedMode = Module.IsValid() ? Module->CurvedBuildMode.Get() : nullptr;
        // Compares the classes for identity, so a mode derived from the curved one does not count.
        return CurvedMode != nullptr && Mode.Get() == CurvedMode;
    }
}

uint64 FArcwrightServerHooks::InstallModeSwitchHook(UArcwrightGameInstanceModule* Module)
{
    // Held weakly: the hook stays with the game, the module goes with its game instance.
    const TWeakObjectPtr<UArcwrightGameInstanceModule> WeakModule(Module);
    return HOOK_BEFORE_VIRTUAL(AKSBuildGun::Server_SetCurrentBuildGunMode, GetMutableDefault<AKSBuildGun>(),
                               [WeakModule](auto& Scope, AKSBuildGun*, TSubclassOf<UKSBuildGunModeDescriptor> Mode) {
                                   if (IsCurvedMode(WeakModule, Mode))
                                   {
                                       // The game's function does not run, so the request goes no
                                       // further; requests for other modes pass untouched.
                                       Scope.Cancel();
                                   }
                               });
}

void FArcwrightServerHooks::RemoveModeSwitchHook(uint64 Handle)
{
    // Handle has to be the value that InstallModeSwitchHook returned.
    UNHOOK(AKSBuildGun::Server_SetCurrentBuildGunMode, Handle);
}

void FArcwrightServerHooks::InstallConstructCheckHook(UArcwrightGameInstanceModule* Module)
{
    const TWeakObjectPtr<UArcwrightGameInstanceModule> WeakModule(Module);
    HOOK_BEFORE_VIRTUAL(AKSHologram::CanConstruct, GetMutableDefault<AKSHologram>(),
                        [WeakModule](auto& Scope, const AKSHologram* Hologram) {
                            const AKSBuildGun* const BuildGun = Arcwright_Helpers::GetBuildGunFromHolo(Hologram);
                            if (BuildGun != nullptr && IsCurvedMode(WeakModule, BuildGun->GetCurrentBuildGunMode()))
                            {
                                // Stands in for the game's check, whatever that would have found.
                                // A hologram without a build gun, or with its gun in another mode,
                                // still goes through the game's check.
                                Scope.Override(true);
                            }
                        });
}
