#include "ArcwrightGameInstanceModule.h"

#include "Arcwright_BlueprintHelpers.h"
#include "Arcwright_Handshake.h"
#include "Arcwright_SnapFix.h"
#include "ArcwrightHooks.h"
#include "ArcwrightLog.h"
#include "ArcwrightModeHandlerClasses.h"
#include "ArcwrightServerHooks.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "CurveModeHandler.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Hologram/KSHologram.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerControllerBase.h"
#include "TimerManager.h"

#include <limits>

// Set at start-up and cleared when that same module is destroyed. It is null before and after, so
// readers check it.
UArcwrightGameInstanceModule* UArcwrightGameInstanceModule::Instance = nullptr;

namespace
{
    // The counts take any value, but stop at the ends of their range instead of wrapping round.
    int32 AddSaturating(int32 Value, int32 Delta)
    {
        return int32(FMath::Clamp<int64>(int64(Value) + int64(Delta), std::numeric_limits<int32>::min(),
                                         std::numeric_limits<int32>::max()));
    }

    // The forced direction steps through none, forward, right, backward, left, up and down.
    const EHologramZoopDirections ForcedDirectionCycle[] = {
        EHologramZoopDirections::None,     EHologramZoopDirections::Forward, EHologramZoopDirections::Right,
        EHologramZoopDirections::Backward, EHologramZoopDirections::Left,    EHologramZoopDirections::Up,
        EHologramZoopDirections::Down,
    };
    constexpr int32 NumForcedDirections = UE_ARRAY_COUNT(ForcedDirectionCycle);
    constexpr int32 NumBendAxes = 3;
}

void UArcwrightGameInstanceModule::DispatchLifecycleEvent(ELifecyclePhase Phase)
{
    Super::DispatchLifecycleEvent(Phase);
    // Start-up runs at the first phase from POST_INITIALIZATION on, once per module. The flag is
    // set before the work, so a start-up that stops early is not repeated by a later phase.
    if (Phase < ELifecyclePhase::POST_INITIALIZATION || bStartedUp)
    {
        return;
    }
    bStartedUp = true;
    ARCWRIGHT_LOG(Display, "UArcwrightGameInstanceModule Initialised");
    // Published before the handshake and the hooks, so that code they run can already find the
    // module.
    Instance = this;
    LoadAudioEvents();
    Handshake = MakeShared<Arcwright_Handshake>(this);
    Handshake->BeginHandshake();
    // Without the build mode no hook goes in and the snap-fix switch stays unbound, though the
    // sounds and the handshake have already been started.
    if (CurvedBuildMode.Get() == nullptr)
    {
        ARCWRIGHT_LOG(Error, "'%s' is null", TEXT("CurvedBuildMode"));
        return;
    }
    FArcwrightHooks::Install();
    FArcwrightSnapFix::InstallFloorSnapHook();
    ARCWRIGHT_LOG(Display, "SnapFix: buildable snapping hook installed");
    FArcwrightSnapFix::InstallBlueprintSnapHook();
    ARCWRIGHT_LOG(Display, "SnapFix: blueprint snapping hook installed");
    BindSnapFixConfig();
    const UWorld* const World = GetWorld();
    // The construct check goes in on a dedicated server alone; standalone games, listen servers
    // and clients skip it.
    if (World != nullptr && World->GetNetMode() == NM_DedicatedServer)
    {
        FArcwrightServerHooks::InstallConstructCheckHook(this);
    }
}

void UArcwrightGameInstanceModule::BeginDestroy()
{
    // The hooks outlive the module; they must not reach it once it is gone.
    if (Instance == this)
    {
        Instance = nullptr;
    }
    Super::BeginDestroy();
}

// Adds a step to the stored angle; a negative Delta turns it back. Like the other adjusters it
// changes CurveParams and notifies no handler.
void UArcwrightGameInstanceModule::AdjustRotationAngle(float Delta)
{
    CurveParams.RotationAngle += Delta;
}

void UArcwrightGameInstanceModule::AdjustSeparationDistance(float Delta)
{
    CurveParams.SeparationDistance += Delta;
}

void UArcwrightGameInstanceModule::AdjustNumParallelZoops(int32 Delta)
{
    CurveParams.NumParallelZoops = AddSaturating(CurveParams.NumParallelZoops, Delta);
}

void UArcwrightGameInstanceModule::AdjustNumCircleSides(int32 Delta)
{
    CurveParams.NumCircleSides = AddSaturating(CurveParams.NumCircleSides, Delta);
}

void UArcwrightGameInstanceModule::SetRotationAngle(float NewAngle)
{
    CurveParams.RotationAngle = NewAngle;
}

void UArcwrightGameInstanceModule::CycleBendAxis(bool bBackward)
{
    // A backward step is taken as two forward steps around three axes, which keeps the remainder
    // from going negative: from 0, forward gives 1 and backward gives 2; from 2, forward gives 3 %
    // 3 = 0. This needs the axis values to run from 0 to 2.
    const int32 Next = (int32(CurveParams.BendAxis) + 1 + (bBackward ? 1 : 0)) % NumBendAxes;
    CurveParams.BendAxis = ECurveBendAxis(Next);
}

void UArcwrightGameInstanceModule::CycleForcedZoopDirection(bool bBackward)
{
    // The search works on positions in the cycle, not on enum values, so the cycle's order is free
    // of the enum's. A direction that is not in the cycle counts as position 0, None.
    int32 Position = 0;
    for (int32 Index = 0; Index < NumForcedDirections; ++Index)
    {
        if (ForcedDirectionCycle[Index] == CurveParams.ForcedZoopDirection)
        {
            Position = Index;
            break;
        }
    }
    // Six steps forward around seven entries equal one step back: from None, (0 + 6) % 7 = 6 is
    // Down, and from Forward, (1 + 6) % 7 = 0 is None.
    const int32 Step = bBackward ? NumForcedDirections - 1 : 1;
    CurveParams.ForcedZoopDirection = ForcedDirectionCycle[(Position + Step) % NumForcedDirections];
}

void UArcwrightGameInstanceModule::ToggleInvertZoopDirections()
{
    CurveParams.InvertValidZoopDirections = !CurveParams.InvertValidZoopDirections;
}

ECurveBendAxis UArcwrightGameInstanceModule::GetBendAxis() const
{
    return CurveParams.BendAxis;
}

EHologramZoopDirections UArcwrightGameInstanceModule::GetForcedZoopDirection() const
{
    return CurveParams.ForcedZoopDirection;
}

int32 UArcwrightGameInstanceModule::GetNumCurrentZoops() const
{
    if (CurrentModeHandler == nullptr)
    {
        return 0;
    }
    const UInstancedStaticMeshComponent* const ISM = ICurveModeHandler::Execute_GetCachedISM(CurrentModeHandler);
    // The hologram itself counts as a piece, so four instances report 5, but a missing preview
    // reports 0 and not 1. Align's anchor is left out here, while the cost hook includes it.
    return ISM != nullptr ? ISM->GetInstanceCount() + 1 : 0;
}

bool UArcwrightGameInstanceModule::IsValidHologram(const AKSHologram* Hologram) const
{
    if (Hologram == nullptr)
    {
        return false;
    }
    // The client-only state has its own list of classes. IsA also accepts subclasses of a listed
    // class; empty entries are skipped, and an empty list makes every hologram invalid.
    const TArray<TSubclassOf<AKSHologram>>& Classes =
        bClientOnly ? ClientOnly_TargetHologramClasses : TargetHologramClasses;
    for (const TSubclassOf<AKSHologram>& Class : Classes)
    {
        if (Class.Get() != nullptr && Hologram->IsA(Class.Get()))
        {
            return true;
        }
    }
    return false;
}

void UArcwrightGameInstanceModule::SetInstanceBuildGun(AKSBuildGun* InBuildGun)
{
    if (ARCWRIGHT_IS_NULL(UArcwrightGameInstanceModule::Instance))
    {
        return;
    }
    // The first gun stays: a later call only logs a warning. The gun is stored on the started
    // module, even if the call was made on another module object.
    if (Instance->BuildGun != nullptr)
    {
        ARCWRIGHT_LOG(Warning, "BuildGun already set");
        return;
    }
    ARCWRIGHT_LOG(Warning, "Setting BuildGun for the first time");
    Instance->BuildGun = InBuildGun;
}

void UArcwrightGameInstanceModule::RefreshHandlers(bool doCleanUp)
{
    // The old handler is cancelled and dropped before anything can fail, so an early return below
    // leaves no handler at all, never a stale one.
    if (CurrentModeHandler != nullptr)
    {
        ICurveModeHandler::Execute_OnCancel(CurrentModeHandler);
        CurrentModeHandler = nullptr;
    }
    if (doCleanUp)
    {
        return;
    }
    if (!FArcwrightModeHandlerClasses::IsKnownSubType(CurrentSubType))
    {
        ARCWRIGHT_LOG(Error, "Invalid mode subtype: %d", int32(CurrentSubType));
        return;
    }
    if (BuildGun == nullptr)
    {
        ARCWRIGHT_LOG(Error, "BuildGun is null, cannot create!");
        return;
    }
    UClass* const HandlerClass = FArcwrightModeHandlerClasses::Find(CurrentSubType);
    if (ARCWRIGHT_IS_NULL(HandlerClass))
    {
        return;
    }
    UObject* const Handler = NewObject<UObject>(this, HandlerClass);
    // The handler's class offers Initialise as a reflected function, looked up by name. The
    // handler becomes current only once that call has succeeded; until then the hooks and the
    // timer do not see it.
    const UFunction* const Initialise = Handler->FindFunction(TEXT("Initialise"));
    if (ARCWRIGHT_IS_NULL(Initialise) || !Initialise->Invoke(Handler, BuildGun.Get(), Instance))
    {
        return;
    }
    CurrentModeHandler = Handler;
}

void UArcwrightGameInstanceModule::OnPrimaryFireTriggered(AKSBuildGun* InBuildGun)
{
    (void)InBuildGun;
    if (CurrentModeHandler != nullptr)
    {
        ICurveModeHandler::Execute_OnPrimaryFire(CurrentModeHandler);
    }
}

void UArcwrightGameInstanceModule::StartModeTickTimer()
{
    const UWorld* const World = GetWorld();
    if (World == nullptr)
    {
        return;
    }
    FTimerManager& Timers = World->GetTimerManager();
    // A running timer is left alone, so repeated starts do not push back its next tick. A paused
    // one is set again under the same handle, which replaces it with a running one.
    if (Timers.TimerExists(ModeTickTimerHandle) && !Timers.IsTimerPaused(ModeTickTimerHandle))
    {
        return;
    }
    // Bound through the object system, which holds the module weakly: a destroyed module is not called.
    Timers.SetTimer(ModeTickTimerHandle, this, &UArcwrightGameInstanceModule::UpdateModeTick, ModeTickInterval, true);
}

void UArcwrightGameInstanceModule::StopModeTickTimer()
{
    const UWorld* const World = GetWorld();
    if (World == nullptr)
    {
        return;
    }
    // This ends a paused timer too. With the handle invalid, pausing and resuming do nothing until
    // the next start.
    World->GetTimerManager().ClearTimer(ModeTickTimerHandle);
    ModeTickTimerHandle.Invalidate();
}

void UArcwrightGameInstanceModule::PauseModeTickTimer()
{
    const UWorld* const World = GetWorld();
    if (World != nullptr && ModeTickTimerHandle.IsValid())
    {
        World->GetTimerManager().PauseTimer(ModeTickTimerHandle);
    }
}

void UArcwrightGameInstanceModule::ResumeModeTickTimer()
{
    const UWorld* const World = GetWorld();
    if (World != nullptr && ModeTickTimerHandle.IsValid())
    {
        World->GetTimerManager().UnPauseTimer(ModeTickTimerHandle);
    }
}

void UArcwrightGameInstanceModule::UpdateModeTick()
{
    if (CurrentModeHandler != nullptr)
    {
        // The handler gets the nominal interval, not measured time. When one frame spans several
        // intervals, the looping timer calls once for each, so the steps still add up.
        ICurveModeHandler::Execute_OnTick(CurrentModeHandler, ModeTickInterval);
    }
}

// Asks the controller of the pawn that holds the registered gun. A missing gun or pawn gives false
// silently, an unexpected controller gives false with an error, so false means "no gamepad known"
// and not "mouse confirmed".
bool UArcwrightGameInstanceModule::IsControllerActive() const
{
    if (Instance == nullptr || Instance->BuildGun == nullptr)
    {
        return false;
    }
    const APawn* const Pawn = Instance->BuildGun->GetInstigator();
    if (Pawn == nullptr)
    {
        return false;
    }
    if (const AKSPlayerControllerBase* const Controller = Cast<AKSPlayerControllerBase>(Pawn->GetController()))
    {
        return Controller->GetIsUsingGamepad();
    }
    ARCWRIGHT_LOG(Error, "IsControllerActive: Could not get AKSPlayerControllerBase from build gun instigator");
    return false;
}

void UArcwrightGameInstanceModule::OnWorldLoaded()
{
    ARCWRIGHT_LOG(Display, "UArcwrightGameInstanceModule OnWorldLoaded");
    const UWorld* const World = GetWorld();
    // On a client or a dedicated server the client-only status stays as it is.
    if (World == nullptr || (World->GetNetMode() != NM_Standalone && World->GetNetMode() != NM_ListenServer))
    {
        return;
    }
    // This game is its own server, so the server has the module.
    HandleClientOnlyStatus(false);
}

// Keeps flag and hook in step. A handle of 0 means that no hook is installed, so repeating a call
// with the same value neither adds a second hook nor removes one twice.
void UArcwrightGameInstanceModule::HandleClientOnlyStatus(bool bInClientOnly)
{
    bClientOnly = bInClientOnly;
    if (bInClientOnly && ServerModeHookHandle == 0)
    {
        // One handler at most: a second would stay behind when the server turns out to have the module.
        ServerModeHookHandle = FArcwrightServerHooks::InstallModeSwitchHook(this);
    }
    else if (!bInClientOnly && ServerModeHookHandle != 0)
    {
        FArcwrightServerHooks::RemoveModeSwitchHook(ServerModeHookHandle);
        ServerModeHookHandle = 0;
    }
}

void UArcwrightGameInstanceModule::OnWorldUnloaded()
{
    if (RemovedBindings.IsEmpty())
    {
        return;
    }
    // Index 0 is the first local player. If that character is already gone, the mappings stay in
    // RemovedBindings.
    AKSCharacterPlayer* const Character = Cast<AKSCharacterPlayer>(UGameplayStatics::GetPlayerCharacter(this, 0));
    if (Character == nullptr)
    {
        ARCWRIGHT_LOG(Error, "PlayerCharacter is null, cannot restore bindings");
        return;
    }
    UArcwright_BlueprintHelpers::RestoreBaseBindings(Character, RemovedBindings);
}
