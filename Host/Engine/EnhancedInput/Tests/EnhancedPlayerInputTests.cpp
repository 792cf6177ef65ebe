/*
 * Tests the whole path from the subsystem through the player input to the handlers, on a test
 * world with a controller and a pawn. The usual order is to bind probes on the pawn's input
 * component, inject values through the subsystem, tick once and compare the recorded calls.
 * Nothing reaches a handler before the tick. The first two tests cover when a pawn has an input
 * component at all.
 */
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "EnhancedPlayerInput.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputProbe.h"
#include "InputTestWorld.h"

#include <gtest/gtest.h>

#include <optional>

TEST(Host_EnhancedInputPlayer, ALocalPlayersPawnGetsAnEnhancedInputComponentWhilePossessed)
{
    FInputTestWorld Test;
    EXPECT_TRUE(Test.Controller->PlayerInput->IsA<UEnhancedPlayerInput>());
    UEnhancedInputComponent* Input = Test.GetPawnInput();
    ASSERT_NE(Input, nullptr);
    EXPECT_EQ(Input->GetOwner(), Test.Pawn);
    EXPECT_TRUE(Input->IsRegistered());
    EXPECT_TRUE(Input->HasBegunPlay());
    EXPECT_EQ(Test.GetSubsystem()->GetPlayerInput(), Test.Controller->PlayerInput);

    // The pawn is already possessed by this controller, so bindings made on its component must
    // survive this call.
    Test.Controller->Possess(Test.Pawn);
    EXPECT_EQ(Test.GetPawnInput(), Input) << "possessing again keeps the component";

    Test.Controller->UnPossess();
    EXPECT_EQ(Test.Pawn->InputComponent, nullptr);
    // The old component is marked for destruction but can still be read, as no garbage collection
    // has been asked for since.
    EXPECT_TRUE(Input->IsBeingDestroyed());

    Test.Controller->Possess(Test.Pawn);
    EXPECT_NE(Test.GetPawnInput(), nullptr);
    // Possessing after a release makes a new component, so bindings made on the old one do not
    // come back.
    EXPECT_NE(Test.GetPawnInput(), Input);
}

TEST(Host_EnhancedInputPlayer, AControllerWithoutALocalPlayerGivesItsPawnNoInput)
{
    FInputTestWorld Test;
    // This controller is spawned directly and is given no local player, unlike the one the test
    // world provides.
    APlayerController* Remote = Test.World->SpawnActor<APlayerController>();
    APawn* RemotePawn = Test.World->SpawnActor<APawn>();
    Remote->Possess(RemotePawn);

    EXPECT_EQ(Remote->PlayerInput, nullptr);
    EXPECT_EQ(RemotePawn->InputComponent, nullptr);
    EXPECT_FALSE(RemotePawn->IsLocallyControlled());
}

namespace
{
    // One frame of the test below: the value injected before it, if any, and the calls each probe
    // should record in it.
    struct FFrameCase
    {
        // Unset means no injection at all, which is a different case from injecting 0.
        std::optional<float> Injected;
        TArray<FString> Started;
        TArray<FString> Triggered;
        TArray<FString> Completed;
    };
} // namespace

TEST(Host_EnhancedInputPlayer, AnInjectedValueStartsTriggersAndCompletesFrameByFrame)
{
    FInputTestWorld Test;
    UInputAction* Throttle = FInputTestWorld::MakeAction(EInputActionValueType::Axis1D);
    // One probe for each event, since a probe records the value but not the event that caused the
    // call.
    UInputProbe* Started = NewObject<UInputProbe>();
    UInputProbe* Triggered = NewObject<UInputProbe>();
    UInputProbe* Completed = NewObject<UInputProbe>();
    UEnhancedInputComponent* Input = Test.GetPawnInput();
    Input->BindAction(Throttle, ETriggerEvent::Started, Started, &UInputProbe::OnValue);
    Input->BindAction(Throttle, ETriggerEvent::Triggered, Triggered, &UInputProbe::OnValue);
    Input->BindAction(Throttle, ETriggerEvent::Completed, Completed, &UInputProbe::OnValue);

    // Frame 1 starts and triggers, frame 2 only triggers, and frame 3 completes because nothing
    // was injected. Frames 4 and 5 stay silent, as zero after zero is no event, injected or not.
    // Frame 6 shows that a negative value counts as non-zero, and frame 7 that an injected 0
    // completes just as a missing value does.
    const FFrameCase Frames[] = {
        {0.5f, {TEXT("Value 0.500")}, {TEXT("Value 0.500")}, {}},
        {0.25f, {}, {TEXT("Value 0.250")}, {}},
        {std::nullopt, {}, {}, {TEXT("Value 0.000")}},
        {std::nullopt, {}, {}, {}},
        {0.f, {}, {}, {}},
        {-1.f, {TEXT("Value -1.000")}, {TEXT("Value -1.000")}, {}},
        {0.f, {}, {}, {TEXT("Value 0.000")}},
    };
    int32 FrameNumber = 0;
    for (const FFrameCase& Frame : Frames)
    {
        ++FrameNumber;
        // Cleared for each frame, so the lists compared below hold that frame's calls only.
        Started->Calls.Reset();
        Triggered->Calls.Reset();
        Completed->Calls.Reset();
        if (Frame.Injected.has_value())
        {
            Test.GetSubsystem()->InjectInputForAction(Throttle, FInputActionValue(*Frame.Injected));
        }
        Test.Tick();
        EXPECT_EQ(Started->Calls, Frame.Started) << "frame " << FrameNumber;
        EXPECT_EQ(Triggered->Calls, Frame.Triggered) << "frame " << FrameNumber;
        EXPECT_EQ(Completed->Calls, Frame.Completed) << "frame " << FrameNumber;
        // An action is non-zero in just the frames where it triggers, so the expected value
        // follows from that list. Each row that triggers also injects, so the optional is read
        // only when it is set.
        EXPECT_FLOAT_EQ(Test.GetSubsystem()->GetPlayerInput()->GetActionValue(Throttle).Get<float>(),
                        Frame.Triggered.IsEmpty() ? 0.f : *Frame.Injected)
            << "frame " << FrameNumber;
    }
}

TEST(Host_EnhancedInputPlayer, AnInjectedValueTakesTheActionsTypeAndTheLaterInjectionStands)
{
    FInputTestWorld Test;
    UInputAction* Jump = FInputTestWorld::MakeAction(EInputActionValueType::Boolean);
    UInputAction* Move = FInputTestWorld::MakeAction(EInputActionValueType::Axis2D);
    UInputProbe* Probe = NewObject<UInputProbe>();
    Test.GetPawnInput()->BindAction(Jump, ETriggerEvent::Triggered, Probe, &UInputProbe::OnValue);
    Test.GetPawnInput()->BindAction(Move, ETriggerEvent::Triggered, Probe, &UInputProbe::OnValue);

    // A Boolean action turns 0.7 into 1, which prints as "true".
    Test.GetSubsystem()->InjectInputForAction(Jump, FInputActionValue(0.7f));
    Test.GetSubsystem()->InjectInputForAction(Move, FInputActionValue(FVector(0.25, -1.0, 3.0)));
    // Replaces the value injected just above, so no call with X=0.250 is recorded.
    Test.GetSubsystem()->InjectInputForAction(Move, FInputActionValue(FVector2D(-0.5, 0.0)));
    Test.Tick();

    // The calls come in the order of binding, Jump before Move, whatever the order of injection.
    EXPECT_EQ(Probe->Calls, (TArray<FString>{TEXT("Value true"), TEXT("Value X=-0.500 Y=0.000")}));
}

TEST(Host_EnhancedInputPlayer, AHandlerMayChangeTheBindingsWhileTheyRun)
{
    FInputTestWorld Test;
    UInputAction* Toggle = FInputTestWorld::MakeAction(EInputActionValueType::Boolean);
    UInputProbe* First = NewObject<UInputProbe>();
    UInputProbe* Second = NewObject<UInputProbe>();
    UEnhancedInputComponent* Input = Test.GetPawnInput();
    Input->BindAction(Toggle, ETriggerEvent::Triggered, First, &UInputProbe::OnPressed);
    Input->BindAction(Toggle, ETriggerEvent::Triggered, Second, &UInputProbe::OnPressed);
    // Runs inside First's handler, when both bindings have already been picked for this frame but
    // Second's has not yet run.
    First->DuringCall = [Input, Second] { Input->ClearBindingsForObject(Second); };

    Test.GetSubsystem()->InjectInputForAction(Toggle, FInputActionValue(true));
    Test.Tick();

    EXPECT_EQ(First->Calls.Num(), 1);
    // Second's handle was picked, but the lookup just before its turn no longer finds the binding.
    EXPECT_TRUE(Second->Calls.IsEmpty()) << "removed by the first handler before its turn";
}

TEST(Host_EnhancedInputPlayer, WithoutAControllerInjectedInputGoesNowhere)
{
    FInputTestWorld Test;
    UInputAction* Toggle = FInputTestWorld::MakeAction(EInputActionValueType::Boolean);
    UInputProbe* Probe = NewObject<UInputProbe>();
    // Bound on the first player's pawn, to show that the second player's input does not reach it.
    Test.GetPawnInput()->BindAction(Toggle, ETriggerEvent::Triggered, Probe, &UInputProbe::OnPressed);
    // This player is created without a controller, so its subsystem exists but has no player input
    // to pass calls to.
    ULocalPlayer* SecondPlayer = Test.GameInstance->CreateLocalPlayer();
    UEnhancedInputLocalPlayerSubsystem* SecondInput = SecondPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();

    ASSERT_NE(SecondInput, nullptr);
    EXPECT_EQ(SecondInput->GetPlayerInput(), nullptr);
    SecondInput->InjectInputForAction(Toggle, FInputActionValue(true));
    // Processes a frame for the first player, whose own pending values are empty.
    Test.Tick();
    EXPECT_TRUE(Probe->Calls.IsEmpty());
}
