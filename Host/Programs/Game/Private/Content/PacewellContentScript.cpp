/*
 * Stages a scripted run that brings out both ways the mod's running component stops: being stuck
 * against a wall and the player pulling back. The start of play sets up the input actions, a
 * controller with a local player, a wall ahead and a character carrying the component. The tick
 * handler then injects input at set ticks and watches the component's state, logging each change.
 * The first stop it sees fixes the tick from which the turn and the pull back are counted, so the
 * second half waits for as long as the run to the wall takes.
 */
#include "Content/ModContentScripts.h"

#include "Components/BoxComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputSubsystems.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "Loader/ModLoader.h"
#include "Player/KSCharacterPlayer.h"
#include "UObject/PropertyByName.h"

namespace
{
    const TCHAR* const ComponentClassPath = TEXT("/Script/Pacewell.PacewellComponent");

    // The content's defaults: both stops on.
    const TCHAR* const ConfigurationDefaults = TEXT(R"({
        "StuckDetection": { "bCancelWhenStuck": true, "StuckSpeedRatio": 0.2, "StuckSeconds": 0.25 },
        "Advanced": { "AxisCancelDeadzone": 0.5 },
        "Behavior": { "bCancelOnManualForwardBack": true }
    })");

    constexpr double FirstYaw = 30.0;
    // The two headings are 90 degrees apart, since 30 - (-60) = 90, so the second run goes
    // parallel to the wall's face instead of into it.
    constexpr double SecondYaw = -60.0;
    // Measured to the wall's centre. The box reaches 20 units towards the player, which puts its
    // near face 100 units away.
    constexpr double WallDistance = 120.0;
    constexpr int32 ToggleTick = 2;
    // After running stopped at the wall, the player turns and starts again, then pulls back.
    constexpr int32 TicksToTurn = 3;
    // Counted from the turn, not from the stop: after a stop at tick 40 the player turns at tick
    // 43 and pulls back at tick 55.
    constexpr int32 TicksToPullBack = 12;
} // namespace

// The mod's content puts the running component on the player character and assigns its two actions; the player
// toggles running towards a wall, waits until it stops there, turns away, toggles again and pulls back.
class FPacewellContentScript final : public IHostContentScript
{
public:
    virtual void OnModulesLoaded() override
    {
        FModContent Content;
        Content.ModReference = TEXT("Pacewell");
        Content.ConfigurationDefaults = ConfigurationDefaults;
        FModLoader::Get().LoadModContent(Content);
    }

    virtual void OnWorldBegunPlay(UWorld& World) override
    {
        // Found by path, as the mod's class isn't known at compile time. If it is missing, the
        // player stays null and the tick handler does nothing.
        UClass* const ComponentClass = FindObject<UClass>(nullptr, ComponentClassPath);
        if (ComponentClass == nullptr)
        {
            UE_LOG(LogHostContent, Error, TEXT("Pacewell: the class %s is not loaded"), ComponentClassPath);
            return;
        }
        ToggleAction = MakeAction(TEXT("IA_TogglePacewell"), EInputActionValueType::Boolean);
        MoveAction = MakeAction(TEXT("IA_MovementAxis"), EInputActionValueType::Axis2D);

        Controller = World.SpawnActor<APlayerController>();
        // The injected input goes through a subsystem of the local player, so the controller needs
        // one before the first tick.
        Controller->SetPlayer(World.GetGameInstance()->CreateLocalPlayer());
        Controller->SetControlRotation(FRotator(0.0, FirstYaw, 0.0));
        // The offset follows the player's heading: at yaw 30 and 120 units the wall stands near
        // (104, 60), turned to face the player squarely.
        SpawnWall(World, FRotator(0.0, FirstYaw, 0.0).Vector() * WallDistance, FRotator(0.0, FirstYaw, 0.0));

        // The component is part of the character, so it begins play with it, once the player has taken it over.
        Player = World.SpawnActorDeferred<AKSCharacterPlayer>(AKSCharacterPlayer::StaticClass(), FTransform::Identity);
        Component = NewObject<UActorComponent>(Player, ComponentClass);
        // Both actions are assigned before spawning finishes, so the component already has them
        // when it begins play.
        SetPropertyValueByName(Component, TEXT("TogglePacewellAction"), ToggleAction);
        SetPropertyValueByName(Component, TEXT("MovementAction"), MoveAction);
        Controller->Possess(Player);
        Player->FinishSpawning(FTransform::Identity);
        UE_LOG(LogHostContent, Display, TEXT("Pacewell: the player faces yaw %.0f with a wall %.0f units ahead"),
               FirstYaw, WallDistance);
    }

    virtual void OnTick(UWorld& /*World*/, int32 TickNumber) override
    {
        if (Player == nullptr)
        {
            return;
        }
        // The component is polled, so a change is logged at the tick that first sees it. A change
        // that reverses between two ticks goes unseen.
        const bool bRunning = IsRunning();
        if (bRunning != bWasRunning)
        {
            if (bRunning)
            {
                // Reached for both toggles, the one towards the wall and the one after the turn.
                Report(TEXT("toggled running on"), TickNumber);
            }
            else if (StopTick == INDEX_NONE)
            {
                // The first stop is taken to be the one at the wall; it is recorded once, and any
                // later stop is reported as the pull back.
                StopTick = TickNumber;
                Report(TEXT("stopped running against the wall"), TickNumber);
            }
            else
            {
                Report(TEXT("pulled back and stopped running"), TickNumber);
            }
            bWasRunning = bRunning;
        }

        if (TickNumber == ToggleTick)
        {
            Inject(ToggleAction, FInputActionValue(true));
        }
        else if (StopTick != INDEX_NONE && TickNumber == StopTick + TicksToTurn)
        {
            // Turned before the toggle, so the new run starts along the second heading.
            Controller->SetControlRotation(FRotator(0.0, SecondYaw, 0.0));
            Inject(ToggleAction, FInputActionValue(true));
        }
        else if (StopTick != INDEX_NONE && TickNumber == StopTick + TicksToTurn + TicksToPullBack)
        {
            Report(TEXT("runs along yaw -60, away from the wall,"), TickNumber);
            // A full -1 on the first axis is well past the configured deadzone of 0.5, so it
            // counts as a deliberate pull back.
            Inject(MoveAction, FInputActionValue(FVector2D(-1.0, 0.0)));
        }
    }

private:
    static UInputAction* MakeAction(const TCHAR* Name, EInputActionValueType ValueType)
    {
        UInputAction* Action = NewObject<UInputAction>(GetTransientPackage(), UInputAction::StaticClass(), Name);
        // Has to match the values injected later: a bool for the toggle and a 2D vector for the
        // movement.
        Action->ValueType = ValueType;
        return Action;
    }

    static void SpawnWall(UWorld& World, const FVector& Location, const FRotator& Rotation)
    {
        AActor* const Wall = World.SpawnActor<AActor>();
        UBoxComponent* const Box = NewObject<UBoxComponent>(Wall);
        // Extents are half sizes, so the wall is 40 units thick, 400 wide and 300 high.
        Box->SetBoxExtent(FVector(20.0, 200.0, 150.0));
        // An actor takes its place from its root component, so the box must be the root before the
        // actor is moved and turned.
        Wall->SetRootComponent(Box);
        Box->RegisterComponent();
        Wall->SetActorLocationAndRotation(Location, Rotation);
    }

    // As the player's device would: the action takes the value in the next frame.
    void Inject(const UInputAction* Action, const FInputActionValue& Value) const
    {
        Controller->GetLocalPlayer()->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>()->InjectInputForAction(Action,
                                                                                                               Value);
    }

    // Asks the component through its reflected function. A missing function or a failed call
    // counts as not running.
    bool IsRunning() const
    {
        bool bActive = false;
        const UFunction* const Function = Component->FindFunction(TEXT("IsPacewellActive"));
        return Function != nullptr && Function->InvokeWithResult(Component, bActive) && bActive;
    }

    // The speed leaves out vertical movement, so falling or stepping doesn't blur the running
    // speed.
    void Report(const TCHAR* What, int32 TickNumber) const
    {
        const FVector Location = Player->GetActorLocation();
        UE_LOG(LogHostContent, Display, TEXT("Pacewell: tick %d: the player %s at (%.0f, %.0f), %.0f units/s"),
               TickNumber, What, Location.X, Location.Y, Player->GetCharacterMovement()->Velocity.Size2D());
    }

    UInputAction* ToggleAction = nullptr;
    UInputAction* MoveAction = nullptr;
    APlayerController* Controller = nullptr;
    AKSCharacterPlayer* Player = nullptr;
    UActorComponent* Component = nullptr;
    // Stays INDEX_NONE until the first stop, which also holds back the turn and the pull back.
    int32 StopTick = INDEX_NONE;
    bool bWasRunning = false;
};

TUniquePtr<IHostContentScript> MakePacewellContentScript()
{
    return MakeUnique<FPacewellContentScript>();
}
