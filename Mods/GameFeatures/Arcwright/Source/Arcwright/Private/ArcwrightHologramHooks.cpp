/*
 * Puts the curved mode into the holograms' list of build modes and lets the current mode handler
 * take over placement, snapping and hit tests. The game calls a hooked function, the matching rule
 * asks FArcwrightHookConditions whether the hologram is local and held, and then either leaves the
 * scope alone, so the game's function runs as usual, or cancels, calls or overrides it. The rules
 * keep no state: handler, sub-mode and chord keys are read from the module's Instance on every
 * call, so a change of mode takes effect at the next call.
 */
#include "ArcwrightHologramHooks.h"

#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightHookConditions.h"
#include "ArcwrightLog.h"
#include "CurveModeHandler.h"
#include "Engine/HitResult.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Hologram/KSFoundationHologram.h"
#include "Hologram/KSPillarHologram.h"
#include "Hologram/KSWalkwayHologram.h"
#include "Hologram/KSWallHologram.h"
#include "Patching/HookMacros.h"

namespace
{
    // Runs after the game has filled the list, so it only appends; without a started module the
    // list stays as the game made it.
    void OfferMode(const AKSHologram* Hologram, TArray<TSubclassOf<UKSBuildGunModeDescriptor>>& OutBuildModes)
    {
        const UArcwrightGameInstanceModule* const Module = UArcwrightGameInstanceModule::Instance;
        if (Module != nullptr && Module->IsValidHologram(Hologram))
        {
            OutBuildModes.Add(Module->CurvedBuildMode);
        }
    }

    // A held hologram stays where the handler put it; in the Align sub-mode the game places it and the handler
    // then moves it on.
    template <class ScopeType, class HologramType>
    void HoldPlacement(ScopeType& Scope, HologramType* Hologram, const FHitResult& HitResult)
    {
        UObject* const Handler = FArcwrightHookConditions::FindHandler();
        if (!FArcwrightHookConditions::IsLocalHologram(Hologram) || !FArcwrightHookConditions::IsHeld(Handler))
        {
            return;
        }
        // Instance needs no null check here: FindHandler returns null without a module, and IsHeld
        // is false for a null handler.
        if (UArcwrightGameInstanceModule::Instance->CurrentSubType != EArcformModeSubType::Align)
        {
            // Skips the game's placement altogether, so the hologram keeps the transform it has.
            Scope.Cancel();
            return;
        }
        // The game's placement has to run first, or it would overwrite the location set below.
        // Only the location is replaced; the rotation stays as the game set it.
        Scope(HitResult);
        Hologram->SetActorLocation(ICurveModeHandler::Execute_GetOverrideLocation(Handler, HitResult), false,
                                   nullptr, ETeleportType::None);
    }

    // A held hologram counts as snapped without the game's snap; one that is not held yet snaps as the game
    // snaps it, and with a chord key down the handler may then adjust it.
    template <class ScopeType, class HologramType>
    void Snap(ScopeType& Scope, HologramType* Hologram, const FHitResult& HitResult)
    {
        UObject* const Handler = FArcwrightHookConditions::FindHandler();
        if (!FArcwrightHookConditions::IsLocalHologram(Hologram) || Handler == nullptr)
        {
            return;
        }
        const UArcwrightGameInstanceModule* const Module = UArcwrightGameInstanceModule::Instance;
        if (FArcwrightHookConditions::IsHeld(Handler))
        {
            // In Align the scope is left untouched, so the game's own snap still runs for a held
            // hologram.
            if (Module->CurrentSubType != EArcformModeSubType::Align)
            {
                // The caller gets true as if a snap had happened, and the game's snap code does
                // not run.
                Scope.Override(true);
            }
            return;
        }
        // The instigator is not null here, because IsLocalHologram has checked it. The controller
        // itself is not kept: the cast only tells whether a player controller is there, and
        // without one the game's snap goes on alone.
        if (Cast<APlayerController>(Hologram->GetConstructionInstigator()->GetController()) == nullptr)
        {
            ARCWRIGHT_LOG(Error, "PlayerController is null, cannot check input");
            return;
        }
        if (!Module->bChordKeyActive && !Module->bControllerSquareChordKeyActive)
        {
            return;
        }
        // Calls the game's snap now, so the handler adjusts a location that is already snapped. If
        // the game finds nothing to snap to, its false result stands and the handler is not asked.
        if (Scope(HitResult))
        {
            ICurveModeHandler::Execute_OverrideSnappedLocation(Handler, Hologram, HitResult);
            Scope.Override(true);
        }
    }

    // Every aim point is valid while the handler holds the hologram.
    template <class ScopeType>
    void AcceptHit(ScopeType& Scope, const AKSHologram* Hologram)
    {
        // Align is no exception here, unlike in placement and snapping: a held hologram accepts
        // the hit in every sub-mode. In other cases the game's test decides.
        if (FArcwrightHookConditions::IsLocalHologram(Hologram) &&
            FArcwrightHookConditions::IsHeld(FArcwrightHookConditions::FindHandler()))
        {
            Scope.Override(true);
        }
    }

    // Generic lambdas, because the scope and hologram types differ from hook to hook and a bare
    // function template cannot be passed on without naming them.
    const auto HoldPlacementRule = [](auto& Scope, auto* Hologram, const FHitResult& HitResult) {
        HoldPlacement(Scope, Hologram, HitResult);
    };
    const auto SnapRule = [](auto& Scope, auto* Hologram, const FHitResult& HitResult) {
        Snap(Scope, Hologram, HitResult);
    };
}

void FArcwrightHologramHooks::InstallModeOffer()
{
    HOOK_AFTER_VIRTUAL(AKSHologram::GetSupportedBuildModes, GetMutableDefault<AKSHologram>(), &OfferMode);
}

void FArcwrightHologramHooks::InstallPlacementSnapAndHit()
{
    // The default object of each class is passed along so that the hook lands on the override
    // which that class uses.
    HOOK_BEFORE_VIRTUAL(AKSFoundationHologram::SetHologramLocationAndRotation,
                        GetMutableDefault<AKSFoundationHologram>(), HoldPlacementRule);
    HOOK_BEFORE_VIRTUAL(AKSFoundationHologram::TrySnapToActor, GetMutableDefault<AKSFoundationHologram>(), SnapRule);
    HOOK_BEFORE_VIRTUAL(AKSPillarHologram::SetHologramLocationAndRotation, GetMutableDefault<AKSPillarHologram>(),
                        HoldPlacementRule);
    HOOK_BEFORE_VIRTUAL(AKSPillarHologram::TrySnapToActor, GetMutableDefault<AKSPillarHologram>(), SnapRule);
    HOOK_BEFORE_VIRTUAL(AKSWallHologram::TrySnapToActor, GetMutableDefault<AKSWallHologram>(), SnapRule);
    HOOK_BEFORE_VIRTUAL(AKSWalkwayHologram::TrySnapToActor, GetMutableDefault<AKSWalkwayHologram>(), SnapRule);
    HOOK_BEFORE_VIRTUAL(AKSHologram::IsValidHitResult, GetMutableDefault<AKSHologram>(),
                        [](auto& Scope, const AKSHologram* Hologram, const FHitResult&) {
                            AcceptHit(Scope, Hologram);
                        });
}
