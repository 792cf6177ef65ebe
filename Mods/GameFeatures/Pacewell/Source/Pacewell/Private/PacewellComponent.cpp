/*
 * Keeps a locally controlled player character moving forward until it is toggled off, gets stuck
 * or receives manual forward or back input. BeginPlay hooks up the input, either at once or when
 * the character reports its input component as ready. The toggle handler then switches the
 * component on, and each active tick adds forward input before checking for progress. Every change
 * of state goes through SetPacewellActive, which keeps the active flag, the stuck timer and the
 * tick in step. The configuration is not stored but filled again wherever it is needed.
 */
#include "PacewellComponent.h"

#include "Configuration/ConfigManager.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "InputAction.h"
#include "InputActionValue.h"
#include "Pacewell.h"
#include "Player/KSCharacterPlayer.h"

namespace
{
    // Below this a speed or an axis counts as none.
    constexpr float NearlyZero = 1e-4f;
    // Serves both as the limit for the warning in ValidateConfig and as the floor CheckStuck
    // applies, so a configured 0 still waits 0.1 seconds.
    constexpr float MinStuckSeconds = 0.1f;

    const TCHAR* BoolText(bool bValue)
    {
        return bValue ? TEXT("true") : TEXT("false");
    }

    // Out of range or not a number.
    bool IsOutside(float Value, float Min, float Max)
    {
        // The finite test has to be there because NaN compares false with both bounds and would
        // otherwise pass as inside the range.
        return !FMath::IsFinite(Value) || Value < Min || Value > Max;
    }
} // namespace

UPacewellComponent::UPacewellComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    // The tick must be allowed here for SetComponentTickEnabled to work later, but it starts
    // disabled so that an inactive component costs no tick.
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

// Each early return leaves the component inactive and unregistered. Copies of the character that
// this machine does not control stop before the input setup, so InputInitializedHandle stays
// invalid for them.
void UPacewellComponent::BeginPlay()
{
    Super::BeginPlay();
    SetPacewellActive(false);

    AActor* const Owner = GetOwner();
    if (!IsValid(Owner))
    {
        UE_LOG(LogPacewell, Error, TEXT("PacewellComponent BeginPlay failed: component has no valid owner."));
        return;
    }
    AKSCharacterPlayer* const Player = Cast<AKSCharacterPlayer>(Owner);
    if (Player == nullptr)
    {
        UE_LOG(LogPacewell, Error,
               TEXT("PacewellComponent owner '%s' is not an AKSCharacterPlayer. Pacewell will not initialize on this "
                    "actor."),
               *Owner->GetName());
        return;
    }
    const bool bLocallyControlled = Player->IsLocallyControlled();
    UE_LOG(LogPacewell, Verbose,
           TEXT("PacewellComponent BeginPlay: Owner=%s, NetMode=%s, Authority=%s, LocallyControlled=%s"),
           *Owner->GetName(), *GetNetModeString(), BoolText(Owner->GetLocalRole() == ROLE_Authority),
           BoolText(bLocallyControlled));
    if (!bLocallyControlled)
    {
        UE_LOG(LogPacewell, Verbose,
               TEXT("PacewellComponent on '%s' is not locally controlled; local Pacewell processing will remain "
                    "inactive."),
               *Owner->GetName());
        return;
    }

    // This copy is only checked and logged. Later code fills its own, so correcting a value here
    // would not change the behaviour.
    const FPacewell_ConfigStruct Config = GetCurrentConfig();
    ValidateConfig(Config);
    LogCurrentConfig(Config);

    // A missing action only warns and setup goes on. TryBindEnhancedInput later refuses to bind
    // without the toggle action, but does bind without the movement action.
    if (!IsValid(TogglePacewellAction))
    {
        UE_LOG(LogPacewell, Warning,
               TEXT("TogglePacewellAction is not assigned on '%s'. Assign IA_TogglePacewell to the Pacewell component "
                    "in Mixin_Char_Player_Pacewell."),
               *Owner->GetName());
    }
    if (!IsValid(MovementAction))
    {
        UE_LOG(LogPacewell, Warning,
               TEXT("MovementAction is not assigned on '%s'. Assign IA_MovementAxis to the Pacewell component in "
                    "Mixin_Char_Player_Pacewell."),
               *Owner->GetName());
    }

    // The delegate is reached through the class and not through this player, so it also reports
    // other characters; the handler filters them out. The handle is kept for EndPlay to
    // unregister.
    InputInitializedHandle =
        AKSCharacterPlayer::OnPlayerInputInitialized.AddUObject(this, &UPacewellComponent::OnPlayerInputInitialized);
    UE_LOG(LogPacewell, Verbose, TEXT("Registered for AKSCharacterPlayer::OnPlayerInputInitialized: Owner=%s"),
           *Owner->GetName());

    // The input component may have been created before this point, in which case waiting for the
    // event alone could leave the input unbound. If the event still comes later, binding again
    // replaces the first bindings.
    UInputComponent* const InputComponent = Player->InputComponent;
    if (IsValid(InputComponent))
    {
        UE_LOG(LogPacewell, Verbose,
               TEXT("Player InputComponent already exists at PacewellComponent BeginPlay; binding Pacewell input "
                    "immediately: Owner=%s, InputComponent=%s"),
               *Owner->GetName(), *InputComponent->GetName());
        TryBindEnhancedInput(InputComponent);
    }
    else
    {
        UE_LOG(LogPacewell, Verbose,
               TEXT("Player InputComponent does not yet exist at PacewellComponent BeginPlay; waiting for "
                    "OnPlayerInputInitialized: Owner=%s"),
               *Owner->GetName());
    }
    UE_LOG(LogPacewell, Verbose, TEXT("PacewellComponent initialized successfully for local player '%s'."),
           *Owner->GetName());
}

void UPacewellComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // The handle is valid only if BeginPlay got as far as registering, so components that returned
    // early have nothing to remove.
    if (InputInitializedHandle.IsValid())
    {
        AKSCharacterPlayer::OnPlayerInputInitialized.Remove(InputInitializedHandle);
        InputInitializedHandle.Reset();
    }
    SetPacewellActive(false);
    UE_LOG(LogPacewell, Verbose, TEXT("PacewellComponent EndPlay: Owner=%s, Reason=%d"), *GetNameSafe(GetOwner()),
           int32(EndPlayReason));
    Super::EndPlay(EndPlayReason);
}

void UPacewellComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                       FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // The disabled tick normally keeps inactive components out, but TickComponent can also be
    // called directly, and the flag covers that case.
    if (!bPacewellActive)
    {
        return;
    }
    AKSCharacterPlayer* const Player = Cast<AKSCharacterPlayer>(GetOwner());
    if (!IsValid(Player))
    {
        UE_LOG(LogPacewell, Error, TEXT("Pacewell tick has no valid AKSCharacterPlayer owner; disabling Pacewell."));
        SetPacewellActive(false);
        return;
    }
    // Control of the character can change after the toggle, so this is tested on each active tick
    // and not only in BeginPlay.
    if (!Player->IsLocallyControlled())
    {
        UE_LOG(LogPacewell, Warning, TEXT("Pacewell tick reached non-local player '%s'; disabling Pacewell."),
               *Player->GetName());
        SetPacewellActive(false);
        return;
    }

    // Only the yaw is used, so looking up or down neither tilts nor shortens the direction. A yaw
    // of 90 degrees gives (0, 1, 0) whatever the pitch.
    const FVector Forward = FRotator(0.0, Player->GetControlRotation().Yaw, 0.0).Vector().GetSafeNormal();
    // The last argument leaves the input unforced, so it is dropped while the controller ignores
    // movement input.
    Player->AddMovementInput(Forward, 1.f, false);
    CheckStuck(DeltaTime, Player);
}

bool UPacewellComponent::IsPacewellActive() const
{
    return bPacewellActive;
}

// The timer is reset in both directions, so a new run never inherits slow time from the one
// before. Setting the current state again is allowed, but it also restarts the stuck count.
void UPacewellComponent::SetPacewellActive(bool bNewActive)
{
    bPacewellActive = bNewActive;
    StuckTimer = 0.f;
    SetComponentTickEnabled(bNewActive);
}

// Returns the struct's default values when the engine, world, game instance or configuration
// manager is missing, so callers need no failure path.
FPacewell_ConfigStruct UPacewellComponent::GetCurrentConfig() const
{
    FPacewell_ConfigStruct Config;
    const UWorld* const World =
        GEngine != nullptr ? GEngine->GetWorldFromContextObject(this, EGetWorldErrorMode::ReturnNull) : nullptr;
    const UGameInstance* const GameInstance = World != nullptr ? World->GetGameInstance() : nullptr;
    // This static lookup accepts a null game instance and returns null for it, which is why the
    // step before needs no separate return.
    UConfigManager* const ConfigManager = UGameInstance::GetSubsystem<UConfigManager>(GameInstance);
    if (ConfigManager != nullptr)
    {
        // The manager writes straight into the local struct through its address, and the struct
        // type passed along tells it the layout.
        ConfigManager->FillConfigurationStruct(FConfigId(TEXT("Pacewell"), TEXT("")),
                                               FDynamicStructInfo{FPacewell_ConfigStruct::StaticStruct(), &Config});
    }
    return Config;
}

// Only warns and changes nothing. The code that uses the values limits them itself: a
// StuckSpeedRatio of 1.5 is reported here and treated as 1 in CheckStuck.
void UPacewellComponent::ValidateConfig(const FPacewell_ConfigStruct& Config) const
{
    if (IsOutside(Config.StuckDetection.StuckSpeedRatio, 0.f, 1.f))
    {
        UE_LOG(LogPacewell, Warning, TEXT("Invalid StuckSpeedRatio %.3f. Expected a value from 0.0 through 1.0."),
               Config.StuckDetection.StuckSpeedRatio);
    }
    // There is no upper limit, so IsOutside does not fit here; any finite time from the minimum
    // upwards is accepted.
    if (!FMath::IsFinite(Config.StuckDetection.StuckSeconds) || Config.StuckDetection.StuckSeconds < MinStuckSeconds)
    {
        UE_LOG(LogPacewell, Warning, TEXT("Invalid StuckSeconds %.3f. Expected a value of at least 0.1 seconds."),
               Config.StuckDetection.StuckSeconds);
    }
    if (IsOutside(Config.Advanced.AxisCancelDeadzone, 0.f, 1.f))
    {
        UE_LOG(LogPacewell, Warning, TEXT("Invalid AxisCancelDeadzone %.3f. Expected a value from 0.0 through 1.0."),
               Config.Advanced.AxisCancelDeadzone);
    }
}

void UPacewellComponent::LogCurrentConfig(const FPacewell_ConfigStruct& Config) const
{
    UE_LOG(LogPacewell, Verbose,
           TEXT("Active configuration: CancelOnManualForwardBack=%s, DisableWhenStuck=%s, StuckSpeedRatio=%.3f, "
                "StuckSeconds=%.3f, MovementCancelDeadzone=%.3f"),
           BoolText(Config.Behavior.bCancelOnManualForwardBack), BoolText(Config.StuckDetection.bCancelWhenStuck),
           Config.StuckDetection.StuckSpeedRatio, Config.StuckDetection.StuckSeconds,
           Config.Advanced.AxisCancelDeadzone);
}

FString UPacewellComponent::GetNetModeString() const
{
    const UWorld* const World = GetWorld();
    if (!IsValid(World))
    {
        return TEXT("NoWorld");
    }
    switch (World->GetNetMode())
    {
        case NM_Standalone:
            return TEXT("Standalone");
        case NM_DedicatedServer:
            return TEXT("DedicatedServer");
        case NM_ListenServer:
            return TEXT("ListenServer");
        case NM_Client:
            return TEXT("Client");
        default:
            return TEXT("Unknown");
    }
}

// Can be called from BeginPlay and again from the input event. All checks come before the old
// bindings are cleared, so a refused call leaves existing bindings untouched.
void UPacewellComponent::TryBindEnhancedInput(UInputComponent* InputComponent)
{
    if (!IsValid(InputComponent))
    {
        UE_LOG(LogPacewell, Warning, TEXT("Cannot bind Pacewell input: InputComponent is invalid."));
        return;
    }
    // The toggle is required because it is the only input that switches running on; the movement
    // action can only cancel it.
    if (!IsValid(TogglePacewellAction))
    {
        UE_LOG(LogPacewell, Warning, TEXT("Cannot bind Pacewell input: TogglePacewellAction is not assigned."));
        return;
    }
    UEnhancedInputComponent* const EnhancedInput = Cast<UEnhancedInputComponent>(InputComponent);
    if (EnhancedInput == nullptr)
    {
        UE_LOG(LogPacewell, Warning,
               TEXT("Cannot bind Pacewell input: InputComponent '%s' is not a UEnhancedInputComponent."),
               *InputComponent->GetName());
        return;
    }

    // Binding again must not double the handlers.
    EnhancedInput->ClearBindingsForObject(this);
    // Triggered fires whenever the action's trigger conditions are met, so the triggers set on the
    // input asset decide whether holding the key toggles once or repeatedly.
    EnhancedInput->BindAction(TogglePacewellAction, ETriggerEvent::Triggered, this,
                              &UPacewellComponent::OnTogglePacewellTriggered);
    if (IsValid(MovementAction))
    {
        // Without this binding running still works, but manual forward or back input no longer
        // cancels it.
        EnhancedInput->BindAction(MovementAction, ETriggerEvent::Triggered, this,
                                  &UPacewellComponent::OnMovementObserved);
    }
    else
    {
        UE_LOG(LogPacewell, Warning,
               TEXT("Pacewell movement observation was not bound because MovementAction is invalid."));
    }
    UE_LOG(LogPacewell, Verbose,
           TEXT("Pacewell Enhanced Input bound successfully: ToggleAction=%s, MovementAction=%s, InputComponent=%s"),
           *GetNameSafe(TogglePacewellAction), *GetNameSafe(IsValid(MovementAction) ? MovementAction.Get() : nullptr),
           *InputComponent->GetName());
}

// Adds up the time the character stays below a share of its top speed and switches off once that
// lasts long enough. Any tick that cannot be judged or is fast enough sets the timer back to zero,
// so only uninterrupted slow time counts.
void UPacewellComponent::CheckStuck(float DeltaTime, AKSCharacterPlayer* Player)
{
    if (!bPacewellActive || !IsValid(Player))
    {
        StuckTimer = 0.f;
        return;
    }
    const FPacewell_ConfigStruct_StuckDetection Stuck = GetCurrentConfig().StuckDetection;
    const UCharacterMovementComponent* const Movement = Player->GetCharacterMovement();
    // A missing movement component yields a top speed of 0, which the next check rejects before
    // Movement is dereferenced.
    const float MaxSpeed = IsValid(Movement) ? Movement->GetMaxSpeed() : 0.f;
    // Values that are not finite turn the check off instead of cancelling the run. The speed test
    // also guards the division below.
    if (!Stuck.bCancelWhenStuck || !FMath::IsFinite(Stuck.StuckSpeedRatio) || !FMath::IsFinite(Stuck.StuckSeconds) ||
        !FMath::IsFinite(MaxSpeed) || !(MaxSpeed > NearlyZero))
    {
        StuckTimer = 0.f;
        return;
    }

    // Vertical speed is left out, so a character that only falls or rides straight up counts as
    // not moving.
    const float HorizontalSpeed = float(Movement->Velocity.Size2D());
    const float SpeedRatio = HorizontalSpeed / MaxSpeed;
    // With a ratio of 0.2 and a top speed of 500, moving at 90 gives 0.18 and counts as slow,
    // while 150 gives 0.3 and resets the timer. A ratio of 0 can never be undercut, so it disables
    // the detection.
    const float RequiredRatio = FMath::Clamp(Stuck.StuckSpeedRatio, 0.f, 1.f);
    if (SpeedRatio >= RequiredRatio)
    {
        StuckTimer = 0.f;
        return;
    }
    StuckTimer += DeltaTime;
    // With StuckSeconds at 0.25 and ticks of 0.1 seconds, the timer passes 0.1 and 0.2 and cancels
    // on the third slow tick, at about 0.3.
    if (StuckTimer >= FMath::Max(Stuck.StuckSeconds, MinStuckSeconds))
    {
        // Saved for the log, because SetPacewellActive sets the timer to zero.
        const float StuckSeconds = StuckTimer;
        SetPacewellActive(false);
        UE_LOG(LogPacewell, Verbose,
               TEXT("Pacewell cancelled because player appears stuck: Owner=%s, HorizontalSpeed=%.3f, MaxSpeed=%.3f, "
                    "SpeedRatio=%.3f, RequiredRatio=%.3f, StuckSeconds=%.3f"),
               *Player->GetName(), HorizontalSpeed, MaxSpeed, SpeedRatio, RequiredRatio, StuckSeconds);
    }
}

void UPacewellComponent::OnPlayerInputInitialized(AKSCharacterPlayer* Player, UInputComponent* InputComponent)
{
    const AKSCharacterPlayer* const Owner = Cast<AKSCharacterPlayer>(GetOwner());
    // The event arrives for other characters too, so anything but this component's own, locally
    // controlled owner is ignored.
    if (!IsValid(Owner) || Player != Owner || !Owner->IsLocallyControlled())
    {
        return;
    }
    UE_LOG(LogPacewell, Verbose, TEXT("Player input initialized for Pacewell: Owner=%s, InputComponent=%s"),
           *Owner->GetName(), *GetNameSafe(InputComponent));
    TryBindEnhancedInput(InputComponent);
}

void UPacewellComponent::OnTogglePacewellTriggered()
{
    const AKSCharacterPlayer* const Player = Cast<AKSCharacterPlayer>(GetOwner());
    if (!IsValid(Player))
    {
        UE_LOG(LogPacewell, Warning, TEXT("Pacewell toggle received without a valid AKSCharacterPlayer owner."));
        return;
    }
    if (!Player->IsLocallyControlled())
    {
        UE_LOG(LogPacewell, Warning, TEXT("Ignoring Pacewell toggle on non-local player '%s'."), *Player->GetName());
        return;
    }
    SetPacewellActive(!bPacewellActive);
    // Logged after the switch, so ON or OFF is the new state.
    UE_LOG(LogPacewell, Verbose, TEXT("Pacewell toggled %s: Owner=%s, NetMode=%s"),
           bPacewellActive ? TEXT("ON") : TEXT("OFF"), *Player->GetName(), *GetNetModeString());
}

// Watches the player's own movement input, which the forward input added by the tick does not pass
// through.
void UPacewellComponent::OnMovementObserved(const FInputActionValue& Value)
{
    // Tested first so that ordinary walking does not fill the configuration on every movement
    // event.
    if (!bPacewellActive)
    {
        return;
    }
    const FPacewell_ConfigStruct Config = GetCurrentConfig();
    if (!Config.Behavior.bCancelOnManualForwardBack)
    {
        return;
    }
    const FVector2D Axis = Value.Get<FVector2D>();
    const float X = float(Axis.X);
    const float Y = float(Axis.Y);
    const float Deadzone = Config.Advanced.AxisCancelDeadzone;
    // NaN is replaced by 1 before clamping, so only full deflection cancels then. With a deadzone
    // of 0.5, an X of 0.6 or -0.5 cancels and 0.4 does not. With a deadzone of 0, the NearlyZero
    // test below still keeps an X of 0 from cancelling.
    const float Threshold = FMath::IsNaN(Deadzone) ? 1.f : FMath::Clamp(Deadzone, 0.f, 1.f);
    // Sideways input (Y) never stops running.
    if (FMath::Abs(X) > NearlyZero && FMath::Abs(X) >= Threshold)
    {
        SetPacewellActive(false);
        UE_LOG(LogPacewell, Verbose,
               TEXT("Pacewell cancelled by manual forward/back input: Owner=%s, X=%.3f, Y=%.3f, Deadzone=%.3f"),
               *GetNameSafe(GetOwner()), X, Y, Threshold);
    }
}
