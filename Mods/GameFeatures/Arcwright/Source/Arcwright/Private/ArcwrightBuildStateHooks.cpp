/*
 * Routes the build state's virtual calls to the module's current mode handler, for the registered
 * gun alone. A hook lambda hands its call to a helper, which looks up the module and leaves the
 * game's behaviour alone when there is nothing to serve. The helper may run the game's function by
 * calling Scope, suppress it with Cancel, replace its result with Override, or leave Scope
 * untouched so that the game's function follows. The cost hook stores the piece count that the
 * tick hook broadcasts, and press and release share PrimaryFirePressTime.
 */
#include "ArcwrightBuildStateHooks.h"

#include "AlignModeHandler.h"
#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightHookConditions.h"
#include "ArcwrightLog.h"
#include "ArcwrightModeHandlerClasses.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "CurveModeHandler.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSHologram.h"
#include "Input/KSInputLibrary.h"
#include "Inventory/KSItemDescriptor.h"
#include "Patching/HookMacros.h"

namespace
{
    // "Hologram Half Placed" in the sound table.
    constexpr int32 FireSoundIndex = 3;
    // The range of an item amount.
    constexpr int64 LargestAmount = 2147483647;
    constexpr int64 SmallestAmount = -LargestAmount - 1;

    // The started module, when the build state is the registered gun's and a handler exists.
    UArcwrightGameInstanceModule* FindModuleWithHandler(const UKSBuildGunStateBuild* BuildState)
    {
        UArcwrightGameInstanceModule* const Module = FArcwrightHookConditions::FindModuleOfRegisteredGun(BuildState);
        // Null stands for both a missing module and a missing handler, so callers may use
        // CurrentModeHandler without another check.
        return Module != nullptr && Module->CurrentModeHandler != nullptr ? Module : nullptr;
    }

    // Seconds in the gun's world, used to time a gamepad tap; 0.0 when there is no world. The gun
    // pointer is not checked here, so callers look up the module of the registered gun first.
    double GetWorldTime(const UKSBuildGunStateBuild* BuildState)
    {
        const UWorld* const World = BuildState->GetBuildGun()->GetWorld();
        return World != nullptr ? World->GetTimeSeconds() : 0.0;
    }

    void PlayFireSound(UArcwrightGameInstanceModule& Module, const UKSBuildGunStateBuild* BuildState)
    {
        const AKSHologram* const Hologram = BuildState->GetHologram();
        // The sounds load asynchronously, so the table may still be empty at the first click, and
        // index 3 needs at least four entries. Without them the click is silent but still acts.
        if (Hologram != nullptr && Module.AudioEventEntries.Num() > FireSoundIndex)
        {
            Module.PlayAudioEvent(Module.AudioEventEntries[FireSoundIndex].AudioEvent,
                                  Hologram->GetConstructionInstigator());
        }
    }

    // The mode acts on the click: the sound, and the handler in place of the game.
    template <class ScopeType>
    void FireIntoHandler(ScopeType& Scope, UArcwrightGameInstanceModule& Module,
                         const UKSBuildGunStateBuild* BuildState)
    {
        PlayFireSound(Module, BuildState);
        Scope.Cancel();
        ICurveModeHandler::Execute_OnPrimaryFire(Module.CurrentModeHandler);
    }

    void EndOfBuilding(const UKSBuildGunStateBuild* BuildState)
    {
        // The scope is left out of this, so the game's own EndState still runs. The handler is
        // told before the reference is dropped; from then on the hooks that need a handler let the
        // game act until a new one is set.
        if (UArcwrightGameInstanceModule* const Module = FindModuleWithHandler(BuildState))
        {
            ICurveModeHandler::Execute_OnCancel(Module->CurrentModeHandler);
            Module->CurrentModeHandler = nullptr;
        }
    }

    // The game's cost, times every piece of the group: the preview's instances, the hologram itself, and for
    // Align the anchor, a second hologram.
    template <class ScopeType>
    void ScaleCost(ScopeType& Scope, const UKSBuildGunStateBuild* BuildState)
    {
        UArcwrightGameInstanceModule* const Module = FindModuleWithHandler(BuildState);
        const UInstancedStaticMeshComponent* const ISM =
            Module != nullptr ? ICurveModeHandler::Execute_GetCachedISM(Module->CurrentModeHandler) : nullptr;
        // Without a preview there is nothing to multiply: the game's cost stands, and ZoopCount
        // keeps its last value.
        if (ISM == nullptr)
        {
            return;
        }
        // Four preview instances and the hologram make 5 pieces; under Align the anchor makes it
        // 6.
        int32 NumPieces = ISM->GetInstanceCount() + 1;
        if (FArcwrightModeHandlerClasses::IsAlignHandler(Module->CurrentModeHandler))
        {
            ++NumPieces;
        }
        if (NumPieces != Module->ZoopCount)
        {
            // Kept on the module because Tick broadcasts it; it is brought up to date here, when
            // the game asks for the cost.
            Module->ZoopCount = NumPieces;
        }
        TArray<FItemAmount> Cost = Scope();
        for (FItemAmount& Entry : Cost)
        {
            // Entries without an item class keep the game's amount. The product is formed in 64
            // bits: for 5 pieces 10 becomes 50, while 500000000 gives 2500000000, which no longer
            // fits in an int32 and is held at 2147483647 instead of wrapping.
            if (Entry.ItemClass.Get() != nullptr)
            {
                // Held in the amount's own type: a product beyond it stops at its largest value.
                Entry.Amount = int32(FMath::Clamp(int64(Entry.Amount) * NumPieces, SmallestAmount, LargestAmount));
            }
        }
        Scope.Override(MoveTemp(Cost));
    }

    template <class ScopeType>
    void FollowInputDevice(ScopeType& Scope, const UKSBuildGunStateBuild* BuildState, EInputDeviceType Device)
    {
        // The game handles the change first, so the gamepad state read below is the one it has
        // left behind.
        Scope(Device);
        UArcwrightGameInstanceModule* const Module = FArcwrightHookConditions::FindModuleOfRegisteredGun(BuildState);
        if (Module == nullptr)
        {
            return;
        }
        const bool bIsController = Module->IsControllerActive();
        ARCWRIGHT_LOG(Display, "Lambda_OnActiveInputChanged: Active input device changed — controller=%s",
                      bIsController ? TEXT("true") : TEXT("false"));
        // Compared with the last stored value, so listeners hear of a flip between gamepad and no
        // gamepad and not of every device event.
        if (bIsController == Module->bIsControllerActive)
        {
            ARCWRIGHT_LOG(Display,
                          "Lambda_OnActiveInputChanged: Value unchanged, suppressing broadcast to prevent spurious "
                          "mode reset");
            return;
        }
        // Stored before the broadcast, so a listener that reads the flag already sees the new
        // value.
        Module->bIsControllerActive = bIsController;
        Module->OnInputDeviceChanged.Broadcast(bIsController);
    }

    template <class ScopeType>
    void Tick(ScopeType& Scope, const UKSBuildGunStateBuild* BuildState, float DeltaTime)
    {
        Scope(DeltaTime);
        if (const UArcwrightGameInstanceModule* const Module = FindModuleWithHandler(BuildState))
        {
            // Sent on each tick, changed or not, so listeners must expect repeats.
            Module->OnZoopCountChanged.Broadcast(Module->ZoopCount);
            if (UAlignModeHandler* const AlignHandler = Cast<UAlignModeHandler>(Module->CurrentModeHandler))
            {
                AlignHandler->ApplyPlacementFeedback();
            }
        }
    }

    // With a mouse the press is the click; with a gamepad it only starts the tap, and the game sees it.
    template <class ScopeType>
    void PrimaryFire(ScopeType& Scope, const UKSBuildGunStateBuild* BuildState)
    {
        UArcwrightGameInstanceModule* const Module = FindModuleWithHandler(BuildState);
        if (Module == nullptr)
        {
            return;
        }
        if (!Module->IsControllerActive())
        {
            FireIntoHandler(Scope, *Module, BuildState);
            return;
        }
        // The release measures the hold from this time. Scope stays untouched, which is what lets
        // the game see the press.
        Module->PrimaryFirePressTime = float(GetWorldTime(BuildState));
    }

    // The game never sees a release of a press the mode took: with a mouse the press acted already, a gamepad
    // tap acts now, and a long press does nothing at all.
    template <class ScopeType>
    void PrimaryFireRelease(ScopeType& Scope, const UKSBuildGunStateBuild* BuildState)
    {
        UArcwrightGameInstanceModule* const Module = FindModuleWithHandler(BuildState);
        if (Module == nullptr)
        {
            return;
        }
        if (!Module->IsControllerActive())
        {
            Scope.Cancel();
            return;
        }
        // A negative time means that no gamepad press is waiting, for instance because an earlier
        // release used it up. The game then handles this release itself.
        if (Module->PrimaryFirePressTime < 0.0f)
        {
            return;
        }
        const double HeldSeconds = GetWorldTime(BuildState) - double(Module->PrimaryFirePressTime);
        // Cleared before either outcome, so one press gives at most one tap. With a limit of 0.2
        // seconds, a hold of 0.1 fires and one of 0.5 is swallowed; a hold equal to the limit
        // still counts as a tap.
        Module->PrimaryFirePressTime = -1.0f;
        if (float(HeldSeconds) > UKSInputLibrary::GetMaxTapSeconds())
        {
            Scope.Cancel();
            return;
        }
        FireIntoHandler(Scope, *Module, BuildState);
    }

    // The handler cancels its placement and stays current; the game's own cancel does not run.
    template <class ScopeType>
    void Cancel(ScopeType& Scope, UKSBuildGunStateBuild* BuildState)
    {
        const UArcwrightGameInstanceModule* const Module = FindModuleWithHandler(BuildState);
        if (Module == nullptr)
        {
            return;
        }
        // The handler gives up its placement before the hologram is reset below.
        ICurveModeHandler::Execute_OnCancel(Module->CurrentModeHandler);
        Scope.Cancel();
        // Only the reset depends on the hologram; the handler's cancel and the suppression of the
        // game's cancel have already taken place.
        if (BuildState->GetHologram() == nullptr)
        {
            ARCWRIGHT_LOG(Error, "Hologram is null, cannot cancel mode");
            return;
        }
        BuildState->ResetHologram();
    }
}

void FArcwrightBuildStateHooks::InstallEndOfBuilding()
{
    HOOK_BEFORE_VIRTUAL(UKSBuildGunStateBuild::EndState_Implementation, GetMutableDefault<UKSBuildGunStateBuild>(),
                        [](auto&, UKSBuildGunStateBuild* BuildState) { EndOfBuilding(BuildState); });
}

void FArcwrightBuildStateHooks::InstallCostInputTickAndFire()
{
    // The class default object serves as the sample from which the virtual functions are resolved,
    // so no build state has to exist when the hooks go in.
    UKSBuildGunStateBuild* const Sample = GetMutableDefault<UKSBuildGunStateBuild>();
    HOOK_BEFORE_VIRTUAL(UKSBuildGunStateBuild::GetHologramCost, Sample,
                        [](auto& Scope, const UKSBuildGunStateBuild* BuildState) { ScaleCost(Scope, BuildState); });
    HOOK_BEFORE_VIRTUAL(UKSBuildGunStateBuild::OnActiveInputChanged, Sample,
                        [](auto& Scope, UKSBuildGunStateBuild* BuildState, EInputDeviceType Device) {
                            FollowInputDevice(Scope, BuildState, Device);
                        });
    HOOK_BEFORE_VIRTUAL(UKSBuildGunStateBuild::TickState_Implementation, Sample,
                        [](auto& Scope, UKSBuildGunStateBuild* BuildState, float DeltaTime) {
                            Tick(Scope, BuildState, DeltaTime);
                        });
    HOOK_BEFORE_VIRTUAL(UKSBuildGunStateBuild::PrimaryFire_Implementation, Sample,
                        [](auto& Scope, UKSBuildGunStateBuild* BuildState) { PrimaryFire(Scope, BuildState); });
    HOOK_BEFORE_VIRTUAL(UKSBuildGunStateBuild::PrimaryFireRelease_Implementation, Sample,
                        [](auto& Scope, UKSBuildGunStateBuild* BuildState) {
                            PrimaryFireRelease(Scope, BuildState);
                        });
    HOOK_BEFORE_VIRTUAL(UKSBuildGunStateBuild::SecondaryFire_Implementation, Sample,
                        [](auto& Scope, UKSBuildGunStateBuild* BuildState) { Cancel(Scope, BuildState); });
}
