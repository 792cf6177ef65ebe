/*
 * Drives the component through module start, BeginPlay, input binding, configuration checks,
 * network roles and the ways its life ends, and compares the log and its state with what is
 * expected. A test builds an FPacewellTestGame from a configuration and a net mode, spawns a
 * player or a bare actor in it, then presses actions, ticks or calls the component directly. Many
 * checks compare the whole array from GetLines, so an extra, missing or reordered line fails just
 * like a wrong one. Changing a log text in the component therefore means changing it here as well.
 */
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputActionValue.h"
#include "Modules/ModuleManager.h"
#include "PacewellComponent.h"
#include "PacewellTestGame.h"
#include "Player/KSCharacterPlayer.h"

#include <gtest/gtest.h>

namespace
{
    // Read from the spawned player rather than written into the expected texts, so the comparisons
    // hold whatever name the actor receives.
    FString Owner(const AKSCharacterPlayer* Player)
    {
        return Player->GetName();
    }
} // namespace

TEST(Pacewell_Module, StartsAndStopsWithAVerboseLineAndRegistersTheComponent)
{
    // Declared outside the inner block so that the lines outlive the game they were read from.
    TArray<FString> Lines;
    {
        FPacewellTestGame Game(TEXT(""));
        const UClass* ComponentClass = FindObject<UClass>(nullptr, TEXT("/Script/Pacewell.PacewellComponent"));
        // Fatal on a mismatch, because the following lines dereference the class that was found by
        // its path.
        ASSERT_EQ(ComponentClass, UPacewellComponent::StaticClass());
        // The content assigns both actions through reflection. Looking the members up by string
        // catches a rename that would still compile in C++ but break that link.
        EXPECT_NE(ComponentClass->FindPropertyByName(TEXT("TogglePacewellAction")), nullptr);
        EXPECT_NE(ComponentClass->FindPropertyByName(TEXT("MovementAction")), nullptr);
        EXPECT_NE(ComponentClass->FindFunctionByName(TEXT("IsPacewellActive")), nullptr);
        EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("Pacewell")));
        // FPacewellModule derives straight from IModuleInterface without overriding IsGameModule,
        // whose default answer is false.
        EXPECT_FALSE(FModuleManager::Get().GetModule(TEXT("Pacewell"))->IsGameModule());
        // The session has to end while Game still exists: the shutdown line must be in the log
        // before GetLines reads it on the next line.
        Game.Session.Reset();
        Lines = Game.GetLines(ELogVerbosity::Verbose);
    }
    EXPECT_EQ(Lines, (TArray<FString>{TEXT("Pacewell module loaded."), TEXT("Pacewell module shutting down.")}));
}

// With the default set-up the input component exists before BeginPlay, so the component must bind
// it there instead of waiting for a broadcast that has already gone by.
TEST(Pacewell_Begin, ALocalPlayerWhoseInputExistsIsBoundAtOnceAndLogsEachStep)
{
    FPacewellTestGame Game;
    AKSCharacterPlayer* Player = Game.SpawnPlayer();
    const FString Name = Owner(Player);
    const FString Input = Player->InputComponent->GetName();

    // One binding is for the toggle action and one for the movement action.
    EXPECT_EQ(Game.CountComponentBindings(Player), 2);
    EXPECT_TRUE(Game.GetLines(ELogVerbosity::Warning).IsEmpty());
    // The order matters too: the configuration is logged first, then the subscription, then the
    // binding of the input that already exists. The figures come from the default test
    // configuration. In the text, DisableWhenStuck shows the field bCancelWhenStuck and
    // MovementCancelDeadzone shows AxisCancelDeadzone.
    EXPECT_EQ(Game.GetLines(ELogVerbosity::Verbose),
              (TArray<FString>{
                  TEXT("Pacewell module loaded."),
                  TEXT("PacewellComponent BeginPlay: Owner=") + Name +
                      TEXT(", NetMode=Standalone, Authority=true, LocallyControlled=true"),
                  TEXT("Active configuration: CancelOnManualForwardBack=true, DisableWhenStuck=true, "
                       "StuckSpeedRatio=0.500, StuckSeconds=0.200, MovementCancelDeadzone=0.250"),
                  TEXT("Registered for AKSCharacterPlayer::OnPlayerInputInitialized: Owner=") + Name,
                  TEXT("Player InputComponent already exists at PacewellComponent BeginPlay; binding Pacewell input "
                       "immediately: Owner=") +
                      Name + TEXT(", InputComponent=") + Input,
                  TEXT("Pacewell Enhanced Input bound successfully: ToggleAction=IA_TogglePacewell, "
                       "MovementAction=IA_MovementAxis, InputComponent=") +
                      Input,
                  TEXT("PacewellComponent initialized successfully for local player '") + Name + TEXT("'."),
              }));
}

// Covers the other order of events, in which BeginPlay finds no input component and only the
// subscription can lead to a binding.
TEST(Pacewell_Begin, InputSetUpAfterBeginPlayIsBoundThenAndBindingAgainNeverDoublesIt)
{
    FPacewellTestGame Game;
    AKSCharacterPlayer* Player = Game.SpawnPlayer(FPacewellTestGame::EInputSetUp::AfterBeginPlay);
    UPacewellComponent* Component = Game.GetComponent(Player);
    EXPECT_EQ(Player->InputComponent, nullptr);
    EXPECT_TRUE(
        Game.GetLines(ELogVerbosity::Verbose)
            .Contains(TEXT("Player InputComponent does not yet exist at PacewellComponent BeginPlay; waiting for "
                           "OnPlayerInputInitialized: Owner=") +
                      Owner(Player)));

    // Restarting the pawn creates its input component, and the broadcast that comes with it must
    // reach the waiting component.
    Player->PawnClientRestart();
    ASSERT_NE(Player->InputComponent, nullptr);
    EXPECT_TRUE(Game.GetLines(ELogVerbosity::Verbose)
                    .Contains(TEXT("Player input initialized for Pacewell: Owner=") + Owner(Player) +
                              TEXT(", InputComponent=") + Player->InputComponent->GetName()));
    EXPECT_EQ(Game.CountComponentBindings(Player), 2);

    // The same input component is offered twice more, once by broadcast and once by direct call.
    // Binding must recognise it and leave the count at 2.
    AKSCharacterPlayer::OnPlayerInputInitialized.Broadcast(Player, Player->InputComponent);
    Component->TryBindEnhancedInput(Player->InputComponent);
    EXPECT_EQ(Game.CountComponentBindings(Player), 2);

    // Another player's input does not concern this component.
    AKSCharacterPlayer* Other = Game.SpawnPlayer(FPacewellTestGame::EInputSetUp::Remote);
    AKSCharacterPlayer::OnPlayerInputInitialized.Broadcast(Other, Player->InputComponent);
    EXPECT_EQ(Game.CountComponentBindings(Player), 2);

    // A second toggle binding would run the handler twice for one press, switching on and straight
    // off again, so the active state exposes a double that the count might miss.
    Game.Press(Game.ToggleAction, FInputActionValue(true));
    EXPECT_TRUE(Component->IsPacewellActive()) << "one toggle, run once";
}

// The toggle action is required and the movement action is optional. Without movement the toggle
// is still bound, giving one binding and a warning; without the toggle nothing is bound, even
// though the movement action is valid.
TEST(Pacewell_Begin, BindingWarnsAndBindsWhatItCan)
{
    struct FBindCase
    {
        bool bToggleAction;
        bool bMoveAction;
        bool bEnhancedInput;
        int32 ExpectedBindings;
        // Null means that the case must log no warning at all.
        const TCHAR* ExpectedWarning;
    };
    const FBindCase Cases[] = {
        {true, true, true, 2, nullptr},
        {true, false, true, 1, TEXT("Pacewell movement observation was not bound because MovementAction is invalid.")},
        {false, true, true, 0, TEXT("Cannot bind Pacewell input: TogglePacewellAction is not assigned.")},
        {true, true, false, 0,
         TEXT("Cannot bind Pacewell input: InputComponent 'PlainInput' is not a UEnhancedInputComponent.")},
    };
    for (const FBindCase& Case : Cases)
    {
        FPacewellTestGame Game;
        // Input set-up is held back so that BeginPlay binds nothing and the case can swap the
        // actions and the input component first.
        AKSCharacterPlayer* Player = Game.SpawnPlayer(FPacewellTestGame::EInputSetUp::AfterBeginPlay);
        UPacewellComponent* Component = Game.GetComponent(Player);
        Component->TogglePacewellAction = Case.bToggleAction ? Game.ToggleAction : nullptr;
        Component->MovementAction = Case.bMoveAction ? Game.MoveAction : nullptr;
        UInputComponent* Input = Case.bEnhancedInput ? NewObject<UEnhancedInputComponent>(Player)
                                                     : NewObject<UInputComponent>(Player, TEXT("PlainInput"));
        Player->InputComponent = Input;
        // Drops what BeginPlay logged, leaving just the lines of the binding call below.
        Game.Log.Clear();

        Component->TryBindEnhancedInput(Input);
        EXPECT_EQ(Game.CountComponentBindings(Player), Case.ExpectedBindings);
        const TArray<FString> Expected =
            Case.ExpectedWarning != nullptr ? TArray<FString>{Case.ExpectedWarning} : TArray<FString>{};
        EXPECT_EQ(Game.GetLines(ELogVerbosity::Warning), Expected);
    }

    FPacewellTestGame Game;
    AKSCharacterPlayer* Player = Game.SpawnPlayer();
    Game.Log.Clear();
    // A null input component must end in a warning rather than a crash, even on a player whose
    // input is already bound.
    Game.GetComponent(Player)->TryBindEnhancedInput(nullptr);
    EXPECT_EQ(Game.GetLines(ELogVerbosity::Warning),
              (TArray<FString>{TEXT("Cannot bind Pacewell input: InputComponent is invalid.")}));
}

// Warnings are expected in a fixed order: speed ratio, seconds, deadzone. They depend on the
// values alone, so StuckSeconds is reported even when the stuck stop is switched off.
TEST(Pacewell_Config, EachInvalidValueWarnsOnceAtBeginPlay)
{
    struct FConfigCase
    {
        const TCHAR* Label;
        FString Configuration;
        TArray<FString> Warnings;
    };
    // Without configuration the fields are zero. Zero is a valid ratio and a valid deadzone, but
    // it lies below the 0.1 second minimum, so this is the single warning.
    const FString SecondsWarning = TEXT("Invalid StuckSeconds 0.000. Expected a value of at least 0.1 seconds.");
    // The limits are inclusive: 1.0 for the ratio and the deadzone and 0.1 for the seconds pass,
    // while 1.5, -0.2 and 0.05 do not.
    const FConfigCase Cases[] = {
        {TEXT("no configuration"), TEXT(""), {SecondsWarning}},
        {TEXT("an all-zero configuration"),
         TEXT(R"({ "StuckDetection": { "bCancelWhenStuck": false, "StuckSpeedRatio": 0.0, "StuckSeconds": 0.0 },
                   "Advanced": { "AxisCancelDeadzone": 0.0 }, "Behavior": { "bCancelOnManualForwardBack": false } })"),
         {SecondsWarning}},
        {TEXT("every value out of range"),
         TEXT(R"({ "StuckDetection": { "bCancelWhenStuck": true, "StuckSpeedRatio": 1.5, "StuckSeconds": 0.05 },
                   "Advanced": { "AxisCancelDeadzone": -0.2 } })"),
         {TEXT("Invalid StuckSpeedRatio 1.500. Expected a value from 0.0 through 1.0."),
          TEXT("Invalid StuckSeconds 0.050. Expected a value of at least 0.1 seconds."),
          TEXT("Invalid AxisCancelDeadzone -0.200. Expected a value from 0.0 through 1.0.")}},
        {TEXT("the edges of the ranges"),
         TEXT(R"({ "StuckDetection": { "StuckSpeedRatio": 1.0, "StuckSeconds": 0.1 },
                   "Advanced": { "AxisCancelDeadzone": 1.0 } })"),
         {}},
    };
    for (const FConfigCase& Case : Cases)
    {
        FPacewellTestGame Game(Case.Configuration);
        Game.SpawnPlayer();
        // The label is converted because gtest's message stream takes narrow text.
        EXPECT_EQ(Game.GetLines(ELogVerbosity::Warning), Case.Warnings) << FString(Case.Label).ToUtf8();
    }
}

TEST(Pacewell_Config, WithoutConfigurationOnlyTheTogglePlayAndTheOwnerStopRunning)
{
    FPacewellTestGame Game(TEXT(""));
    AKSCharacterPlayer* Player = Game.SpawnPlayer();
    UPacewellComponent* Component = Game.GetComponent(Player);
    EXPECT_TRUE(Game.GetLines(ELogVerbosity::Verbose)
                    .Contains(TEXT("Active configuration: CancelOnManualForwardBack=false, DisableWhenStuck=false, "
                                   "StuckSpeedRatio=0.000, StuckSeconds=0.000, MovementCancelDeadzone=0.000")));

    Game.Press(Game.ToggleAction, FInputActionValue(true));
    Player->GetCharacterMovement()->MaxWalkSpeed = 0.f;
    Game.Tick(60);
    // A full pull back exceeds a zero deadzone by far, so only the switched-off setting keeps the
    // player running.
    Game.Press(Game.MoveAction, FInputActionValue(FVector2D(-1.0, 0.0)));
    EXPECT_TRUE(Component->IsPacewellActive()) << "standing still and pulling back stop nothing";
    Game.Press(Game.ToggleAction, FInputActionValue(true));
    EXPECT_FALSE(Component->IsPacewellActive());
}

// Runs on a listen server and on a client, since both hold characters that another player
// controls.
TEST(Pacewell_Network, ARemotePlayersComponentStaysInert)
{
    for (const ENetMode NetMode : {NM_ListenServer, NM_Client})
    {
        // A valid configuration is used so that no configuration warning can mix with the toggle
        // warning checked below.
        FPacewellTestGame Game(PacewellTestConfiguration, NetMode);
        AKSCharacterPlayer* Remote = Game.SpawnPlayer(FPacewellTestGame::EInputSetUp::Remote);
        UPacewellComponent* Component = Game.GetComponent(Remote);
        const FString Name = Owner(Remote);
        const FString NetModeText = NetMode == NM_Client ? TEXT("Client") : TEXT("ListenServer");

        // The list ends with the notice about local control: the component must return before it
        // logs the configuration, subscribes or binds. Authority is true in both modes because the
        // test spawns the actor in its own world.
        EXPECT_EQ(Game.GetLines(ELogVerbosity::Verbose),
                  (TArray<FString>{
                      TEXT("Pacewell module loaded."),
                      TEXT("PacewellComponent BeginPlay: Owner=") + Name + TEXT(", NetMode=") + NetModeText +
                          TEXT(", Authority=true, LocallyControlled=false"),
                      TEXT("PacewellComponent on '") + Name +
                          TEXT("' is not locally controlled; local Pacewell processing will remain inactive."),
                  }));
        EXPECT_FALSE(AKSCharacterPlayer::OnPlayerInputInitialized.IsBoundToObject(Component));

        // Called directly, as no input is bound on this copy. The handler needs its own check of
        // local control and may not rely on the missing binding.
        Component->OnTogglePacewellTriggered();
        EXPECT_FALSE(Component->IsPacewellActive());
        EXPECT_EQ(Game.GetLines(ELogVerbosity::Warning),
                  (TArray<FString>{TEXT("Ignoring Pacewell toggle on non-local player '") + Name + TEXT("'.")}));
        Game.Tick(10);
        EXPECT_FALSE(Component->IsComponentTickEnabled());
        EXPECT_EQ(Remote->GetActorLocation(), FVector::ZeroVector);
    }
}

TEST(Pacewell_Lifecycle, EndPlayWhileRunningSwitchesOffAndDropsTheSubscription)
{
    FPacewellTestGame Game;
    AKSCharacterPlayer* Player = Game.SpawnPlayer();
    UPacewellComponent* Component = Game.GetComponent(Player);
    Game.Press(Game.ToggleAction, FInputActionValue(true));
    // Establishes that the subscription exists, so that its absence after the destruction proves
    // that EndPlay removed it.
    ASSERT_TRUE(AKSCharacterPlayer::OnPlayerInputInitialized.IsBoundToObject(Component));

    // Component is still read after this call, so these checks rely on the object staying in
    // memory once it is destroyed.
    Component->DestroyComponent();
    EXPECT_FALSE(Component->IsPacewellActive());
    EXPECT_FALSE(Component->IsComponentTickEnabled());
    EXPECT_FALSE(AKSCharacterPlayer::OnPlayerInputInitialized.IsBoundToObject(Component));
    // Reason is logged as a number, and 0 is EEndPlayReason::Destroyed.
    EXPECT_TRUE(Game.GetLines(ELogVerbosity::Verbose)
                    .Contains(TEXT("PacewellComponent EndPlay: Owner=") + Owner(Player) + TEXT(", Reason=0")));
}

TEST(Pacewell_Lifecycle, APlayerNoLongerControlledHereSwitchesRunningOff)
{
    FPacewellTestGame Game;
    AKSCharacterPlayer* Player = Game.SpawnPlayer();
    UPacewellComponent* Component = Game.GetComponent(Player);
    Game.Press(Game.ToggleAction, FInputActionValue(true));

    // Losing the controller does not itself switch running off here; the next tick notices it,
    // warns and stops. The warning must appear once, which also shows that the BeginPlay checks
    // passed quietly.
    Game.LocalController->UnPossess();
    Game.Tick();
    EXPECT_FALSE(Component->IsPacewellActive());
    EXPECT_EQ(Game.GetLines(ELogVerbosity::Warning), (TArray<FString>{TEXT("Pacewell tick reached non-local player '") +
                                                                      Owner(Player) + TEXT("'; disabling Pacewell.")}));
}

TEST(Pacewell_Lifecycle, AComponentOffAPlayerCharacterStaysInertWithAnError)
{
    FPacewellTestGame Game;
    // The component is created in the spawn callback, with the actor as its outer, so that it
    // takes part in the actor's BeginPlay.
    AActor* Crate = Game.Session->Spawn<AActor>([](AActor& Actor) { NewObject<UPacewellComponent>(&Actor); });
    // The world is the outer and no actor is above it, so GetOwner yields null. No actor will
    // begin play for this component, hence the direct call below.
    UPacewellComponent* Unowned = NewObject<UPacewellComponent>(Game.Session->World);
    Unowned->BeginPlay();
    Unowned->OnTogglePacewellTriggered();

    // A wrong owner and a missing owner are separate errors, listed in the order in which the two
    // components began play.
    EXPECT_EQ(Game.GetLines(ELogVerbosity::Error),
              (TArray<FString>{TEXT("PacewellComponent owner '") + Crate->GetName() +
                                   TEXT("' is not an AKSCharacterPlayer. Pacewell will not initialize on this actor."),
                               TEXT("PacewellComponent BeginPlay failed: component has no valid owner.")}));
    EXPECT_EQ(Game.GetLines(ELogVerbosity::Warning),
              (TArray<FString>{TEXT("Pacewell toggle received without a valid AKSCharacterPlayer owner.")}));
    EXPECT_FALSE(Unowned->IsPacewellActive());
}

TEST(Pacewell_NetMode, NamesTheWorldsNetMode)
{
    // The keys are plain integers so that a value outside the enum, such as 7, can be cast and
    // must fall through to Unknown.
    const TPair<int32, const TCHAR*> Cases[] = {
        {NM_Standalone, TEXT("Standalone")},
        {NM_DedicatedServer, TEXT("DedicatedServer")},
        {NM_ListenServer, TEXT("ListenServer")},
        {NM_Client, TEXT("Client")},
        {NM_MAX, TEXT("Unknown")},
        {7, TEXT("Unknown")},
    };
    for (const TPair<int32, const TCHAR*>& Case : Cases)
    {
        FPacewellTestGame Game(TEXT(""), ENetMode(Case.Key));
        // The net mode is found through the owning actor's world, so neither registration nor
        // BeginPlay is needed first.
        const UPacewellComponent* Component = NewObject<UPacewellComponent>(Game.Session->World->SpawnActor<AActor>());
        EXPECT_EQ(Component->GetNetModeString(), FString(Case.Value)) << Case.Key;
    }
    // Created without an outer, the component has no actor and no world, and must answer with a
    // name instead of dereferencing null.
    EXPECT_EQ(NewObject<UPacewellComponent>()->GetNetModeString(), TEXT("NoWorld"));
}
