/*
 * Checks what happens while the player is running: direction and speed, the stop when stuck and
 * the stop by manual input. Some tests go the whole way through pressed actions and world ticks,
 * others call CheckStuck or OnMovementObserved directly to control time and input exactly. The
 * tables hold the boundary values, where a change from "below" to "at or below" in the component
 * would show. A case builds its own game, so no stuck time or configuration carries over to the
 * next.
 */
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputActionValue.h"
#include "PacewellComponent.h"
#include "PacewellTestGame.h"
#include "Player/KSCharacterPlayer.h"
#include "Components/BoxComponent.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    // X of the movement value is forward and back, Y is sideways.
    const FVector2D Sideways(0.0, 1.0);

    // Extent is half the size, measured from the centre at Location.
    void SpawnWall(UWorld& World, const FVector& Location, const FVector& Extent)
    {
        AActor* Wall = World.SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
        Box->SetBoxExtent(Extent);
        // The box must be the root before the actor is moved, since an actor takes its location
        // from its root component.
        Wall->SetRootComponent(Box);
        Box->RegisterComponent();
        Wall->SetActorLocation(Location);
    }
} // namespace

TEST(Pacewell_Running, AToggleRunsThePlayerAlongTheYawOfItsControlRotationUntilTheNextToggle)
{
    FPacewellTestGame Game;
    AKSCharacterPlayer* Player = Game.SpawnPlayer();
    UPacewellComponent* Component = Game.GetComponent(Player);
    // Pitch and roll are set as well, so that using more than the yaw would show up as movement
    // off the Y axis.
    Game.LocalController->SetControlRotation(FRotator(-30.0, 90.0, 10.0));
    EXPECT_FALSE(Component->IsComponentTickEnabled());

    Game.Press(Game.ToggleAction, FInputActionValue(true));
    EXPECT_TRUE(Component->IsPacewellActive());
    EXPECT_TRUE(Component->IsComponentTickEnabled());
    EXPECT_TRUE(Game.GetLines(ELogVerbosity::Verbose)
                    .Contains(TEXT("Pacewell toggled ON: Owner=") + Player->GetName() + TEXT(", NetMode=Standalone")));

    // Sixty ticks are about one second. At 600 units per second that is under 600 units, and the
    // limit of 400 leaves room for the acceleration.
    Game.Tick(60);
    const FVector Location = Player->GetActorLocation();
    EXPECT_GT(Location.Y, 400.0) << "yaw 90 runs along +Y";
    EXPECT_NEAR(Location.X, 0.0, 1e-6);
    EXPECT_NEAR(Location.Z, 0.0, 1e-6) << "pitch plays no part";
    EXPECT_NEAR(Player->GetCharacterMovement()->Velocity.Y, 600.0, 1e-3);

    Game.Press(Game.ToggleAction, FInputActionValue(true));
    EXPECT_FALSE(Component->IsPacewellActive());
    EXPECT_FALSE(Component->IsComponentTickEnabled());
    // Gives the braking time to finish, as the check asks for a velocity of exactly zero.
    Game.Tick(60);
    EXPECT_TRUE(Player->GetCharacterMovement()->Velocity.IsZero()) << "no more input: the player brakes and stands";
}

namespace
{
    // SpeedShare is a share of Walk, not of MaxSpeed, so a step can change the maximum without
    // changing the speed.
    struct FStuckStep
    {
        float SpeedShare;
        float MaxSpeed;
        bool bActiveAfter;
    };

    struct FStuckCase
    {
        const TCHAR* Label;
        const TCHAR* Configuration;
        TArray<FStuckStep> Steps;
    };

    const TCHAR* const HalfSpeedQuickly =
        TEXT(R"({ "StuckDetection": { "bCancelWhenStuck": true, "StuckSpeedRatio": 0.5, "StuckSeconds": 0.05 } })");
    constexpr float Walk = 600.f;
    // Comparisons with this value are false, so a plain "too small" test on the maximum speed
    // would let it through.
    const float NoNumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

// A step lasts 0.05 s and the shortest stuck time is 0.1 s, so the second slow step in a row stops
// the run: doubling 0.05f gives exactly 0.1f, and reaching the limit is enough. A speed exactly at
// the required share is not slow and clears the time.
TEST(Pacewell_Stuck, RunningStopsOnceTheSpeedStaysBelowTheRequiredShareLongEnough)
{
    const FStuckCase Cases[] = {
        // 0.05 s is below the shortest time, so 0.1 s it is.
        {TEXT("slow"), HalfSpeedQuickly, {{0.4f, Walk, true}, {0.4f, Walk, false}}},
        {TEXT("one tick at the share resets"),
         HalfSpeedQuickly,
         {{0.4f, Walk, true}, {0.5f, Walk, true}, {0.4f, Walk, true}, {0.4f, Walk, false}}},
        {TEXT("one fast tick resets"), HalfSpeedQuickly, {{0.4f, Walk, true}, {0.9f, Walk, true}, {0.4f, Walk, true}}},
        {TEXT("no maximum speed clears the time"),
         HalfSpeedQuickly,
         {{0.4f, Walk, true}, {0.f, 0.f, true}, {0.4f, Walk, true}, {0.4f, Walk, false}}},
        {TEXT("a tiny maximum speed clears the time"),
         HalfSpeedQuickly,
         {{0.4f, Walk, true}, {0.f, 0.0001f, true}, {0.4f, Walk, true}, {0.4f, Walk, false}}},
        {TEXT("a maximum speed that is no number clears the time"),
         HalfSpeedQuickly,
         {{0.4f, Walk, true}, {0.f, NoNumber, true}, {0.4f, Walk, true}, {0.4f, Walk, false}}},
        {TEXT("stuck stop switched off"),
         TEXT(R"({ "StuckDetection": { "bCancelWhenStuck": false, "StuckSpeedRatio": 0.5, "StuckSeconds": 0.05 } })"),
         {{0.f, Walk, true}, {0.f, Walk, true}, {0.f, Walk, true}}},
        {TEXT("a share above 1 counts as 1"),
         TEXT(R"({ "StuckDetection": { "bCancelWhenStuck": true, "StuckSpeedRatio": 3.0, "StuckSeconds": 0.1 } })"),
         {{1.f, Walk, true}, {0.99f, Walk, true}, {0.99f, Walk, false}}},
        {TEXT("a share below 0 counts as 0"),
         TEXT(R"({ "StuckDetection": { "bCancelWhenStuck": true, "StuckSpeedRatio": -1.0, "StuckSeconds": 0.1 } })"),
         {{0.f, Walk, true}, {0.f, Walk, true}, {0.f, Walk, true}}},
    };
    for (const FStuckCase& Case : Cases)
    {
        FPacewellTestGame Game(Case.Configuration);
        AKSCharacterPlayer* Player = Game.SpawnPlayer();
        UPacewellComponent* Component = Game.GetComponent(Player);
        UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
        // Switched on directly, which also starts the stuck time from zero.
        Component->SetPacewellActive(true);
        int32 StepNumber = 0;
        for (const FStuckStep& Step : Case.Steps)
        {
            ++StepNumber;
            // For a share of 0.4 the speed is 0.4 * 600 = 240 along (0.6, 0.8), a direction of
            // length 1. The 900 upwards would lift the ratio above 1 if it were counted, and no
            // case would ever stop.
            Movement->MaxWalkSpeed = Step.MaxSpeed;
            // Only the horizontal speed counts.
            Movement->Velocity = FVector(0.6, 0.8, 0.0) * double(Step.SpeedShare * Walk) + FVector(0.0, 0.0, 900.0);
            // The world is not ticked, so the movement component cannot alter the velocity just
            // set and the time step is exact.
            Component->CheckStuck(0.05f, Player);
            EXPECT_EQ(Component->IsPacewellActive(), Step.bActiveAfter)
                << FString(Case.Label).ToUtf8() << ", step " << StepNumber;
        }
    }
}

TEST(Pacewell_Stuck, TheStopNamesTheSpeedsAndTheTimeSpent)
{
    FPacewellTestGame Game(HalfSpeedQuickly);
    AKSCharacterPlayer* Player = Game.SpawnPlayer();
    UPacewellComponent* Component = Game.GetComponent(Player);
    Component->SetPacewellActive(true);
    Player->GetCharacterMovement()->Velocity = FVector(240.0, 0.0, 0.0);

    Component->CheckStuck(0.05f, Player);
    Component->CheckStuck(0.05f, Player);

    // 240 / 600 gives the ratio 0.400, and StuckSeconds shows the two checks of 0.05 s rather than
    // the configured 0.05. The time must be taken before running is switched off, because that
    // starts it again.
    EXPECT_TRUE(
        Game.GetLines(ELogVerbosity::Verbose)
            .Contains(TEXT("Pacewell cancelled because player appears stuck: Owner=") + Player->GetName() +
                      TEXT(", HorizontalSpeed=240.000, MaxSpeed=600.000, SpeedRatio=0.400, RequiredRatio=0.500, "
                           "StuckSeconds=0.100")));
    EXPECT_FALSE(Component->IsComponentTickEnabled());
}

TEST(Pacewell_Stuck, RunningIntoAWallStopsThePlayerThere)
{
    FPacewellTestGame Game;
    SpawnWall(*Game.Session->World, FVector(400.0, 0.0, 0.0), FVector(50.0, 500.0, 200.0));
    AKSCharacterPlayer* Player = Game.SpawnPlayer();
    UPacewellComponent* Component = Game.GetComponent(Player);

    Game.Press(Game.ToggleAction, FInputActionValue(true));
    int32 Ticks = 0;
    // The limit of 600 ticks ends the loop if the player is never found stuck.
    while (Component->IsPacewellActive() && Ticks < 600)
    {
        Game.Tick();
        ++Ticks;
    }
    EXPECT_FALSE(Component->IsPacewellActive());
    // The near face of the wall is at 400 - 50 = 350, and the player's radius of 34 stops its
    // centre at 316.
    EXPECT_NEAR(Player->GetActorLocation().X, 400.0 - 50.0 - 34.0, 0.2) << "at the wall";
    // About 0.6 s to reach the wall, then 0.2 s standing.
    EXPECT_GT(Ticks, 40);
    // Together the limits bracket about 48 ticks. Fewer than 40 would mean that the slow start of
    // the run was taken for being stuck.
    EXPECT_LT(Ticks, 60);
}

namespace
{
    // StuckDetection is left out, so the stuck stop stays off and only the movement input can end
    // the run.
    FString DeadzoneConfiguration(float Deadzone, bool bEnabled = true)
    {
        return FString::Printf(
            TEXT(R"({ "Advanced": { "AxisCancelDeadzone": %g }, "Behavior": { "bCancelOnManualForwardBack": %s } })"),
            Deadzone, bEnabled ? TEXT("true") : TEXT("false"));
    }
} // namespace

// The size of X is compared with the deadzone, and equality stops: 0.25 does, 0.2 does not. With a
// deadzone of 0 a tiny remainder still applies, as 0.00005 is ignored and 0.0002 stops. Deadzones
// outside the range are clamped: 1.5 acts as 1, so 0.99 runs on and -1 stops, while -0.5 acts as
// 0.
TEST(Pacewell_ManualStop, ForwardOrBackInputAtTheDeadzoneStopsRunningAndSidewaysNeverDoes)
{
    const struct
    {
        float Deadzone;
        bool bEnabled;
        FVector2D Movement;
        bool bStops;
    } Cases[] = {
        {0.25f, true, FVector2D(0.00005, 0.0), false}, {0.f, true, FVector2D(0.00005, 0.0), false},
        {0.f, true, FVector2D(-0.00005, 0.0), false},  {0.25f, true, FVector2D(-0.3, 0.0), true},
        {0.25f, true, FVector2D(0.25, 0.0), true},     {0.25f, true, FVector2D(0.2, 0.0), false},
        {0.f, true, FVector2D(0.0002, 0.0), true},     {0.f, true, FVector2D(-0.0002, 0.0), true},
        {0.25f, true, FVector2D(0.0, 1.0), false},     {0.f, true, FVector2D(0.0, -1.0), false},
        {1.5f, true, FVector2D(0.99, 0.0), false},     {1.5f, true, FVector2D(-1.0, 0.0), true},
        {-0.5f, true, FVector2D(0.001, 0.0), true},    {0.25f, false, FVector2D(-1.0, 0.0), false},
    };
    for (const auto& Case : Cases)
    {
        FPacewellTestGame Game(DeadzoneConfiguration(Case.Deadzone, Case.bEnabled));
        AKSCharacterPlayer* Player = Game.SpawnPlayer();
        UPacewellComponent* Component = Game.GetComponent(Player);
        Component->SetPacewellActive(true);

        Component->OnMovementObserved(FInputActionValue(Case.Movement));
        EXPECT_EQ(Component->IsPacewellActive(), !Case.bStops)
            << "deadzone " << Case.Deadzone << ", X " << Case.Movement.X << ", Y " << Case.Movement.Y;
    }
}

TEST(Pacewell_ManualStop, ThePlayerPullingBackStopsRunningAndTheSettingCountsAtOnce)
{
    FPacewellTestGame Game;
    AKSCharacterPlayer* Player = Game.SpawnPlayer();
    UPacewellComponent* Component = Game.GetComponent(Player);
    Game.Press(Game.ToggleAction, FInputActionValue(true));

    Game.Press(Game.MoveAction, FInputActionValue(Sideways));
    EXPECT_TRUE(Component->IsPacewellActive());
    // The backward share of 0.3 exceeds the deadzone of 0.25, and the sideways part neither helps
    // nor prevents the stop.
    Game.Press(Game.MoveAction, FInputActionValue(FVector2D(-0.3, 0.5)));
    EXPECT_FALSE(Component->IsPacewellActive());
    EXPECT_TRUE(Game.GetLines(ELogVerbosity::Verbose)
                    .Contains(TEXT("Pacewell cancelled by manual forward/back input: Owner=") + Player->GetName() +
                              TEXT(", X=-0.300, Y=0.500, Deadzone=0.250")));

    // Changed after BeginPlay and without a new player, so the result below depends on the
    // configuration being read again for the next input.
    Game.SetUserConfiguration(TEXT(R"({ "Behavior": { "bCancelOnManualForwardBack": false } })"));
    Game.Press(Game.ToggleAction, FInputActionValue(true));
    Game.Press(Game.MoveAction, FInputActionValue(FVector2D(-1.0, 0.0)));
    EXPECT_TRUE(Component->IsPacewellActive()) << "the stop is off from the next input on";
}
