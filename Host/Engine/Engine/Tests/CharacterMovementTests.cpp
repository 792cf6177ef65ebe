/*
 * Drives a character through fixed ticks and checks its speed, braking and collision with boxes.
 * Walk adds movement input before each tick, and SpawnWall builds the obstacles from registered
 * box components. Tests and table cases start from a fresh session, so no position or velocity
 * carries over. Expected stopping points follow from a box's half size and the capsule's radius of
 * 34. A tick is 1/60 second, so 60 ticks make one second.
 */
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "EngineTestSession.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    constexpr float TickSeconds = 1.f / 60.f;

    // An actor whose root is a box of that half size.
    AActor* SpawnWall(UWorld& World, const FVector& Location, const FVector& Extent, const FRotator& Rotation = {})
    {
        AActor* Wall = World.SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
        Box->SetBoxExtent(Extent);
        Wall->SetRootComponent(Box);
        Box->RegisterComponent();
        // Placing comes last because an actor's transform is that of its root. Before
        // SetRootComponent there would be nothing to move.
        Wall->SetActorLocationAndRotation(Location, Rotation);
        return Wall;
    }

    // Pushes the character along Direction for that many ticks.
    void Walk(FEngineTestSession& Session, ACharacter& Character, const FVector& Direction, int32 Ticks,
              float Scale = 1.f)
    {
        for (int32 Tick = 0; Tick < Ticks; ++Tick)
        {
            // Input has to be added again for every tick, since a tick without any makes the
            // character brake.
            Character.AddMovementInput(Direction, Scale);
            Session.Tick(TickSeconds);
        }
    }

    FVector YawDirection(double Yaw)
    {
        // A horizontal unit vector: yaw 0 points along +X and yaw 90 along +Y, up to rounding.
        return FRotator(0.0, Yaw, 0.0).Vector();
    }
} // namespace

TEST(Host_CharacterMovement, ACharacterIsACapsuleThatItsMovementComponentMoves)
{
    FEngineTestSession Session;
    ACharacter* Character = Session.World->SpawnActor<ACharacter>(FVector(10.0, 20.0, 30.0), FRotator::ZeroRotator);
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();

    ASSERT_NE(Character->GetCapsuleComponent(), nullptr);
    EXPECT_EQ(Character->GetRootComponent(), Character->GetCapsuleComponent());
    EXPECT_EQ(Character->GetCapsuleComponent()->GetScaledCapsuleRadius(), 34.f);
    EXPECT_EQ(Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight(), 88.f);
    ASSERT_NE(Movement, nullptr);
    EXPECT_EQ(Movement->UpdatedComponent, Character->GetCapsuleComponent());
    EXPECT_EQ(Movement->GetMaxSpeed(), 600.f);
    // GetMaxSpeed follows this field directly, so a change during play counts without any further
    // call.
    Movement->MaxWalkSpeed = 450.f;
    EXPECT_EQ(Movement->GetMaxSpeed(), 450.f);
    EXPECT_TRUE(Movement->IsComponentTickEnabled());
    EXPECT_EQ(Character->GetActorLocation(), FVector(10.0, 20.0, 30.0));
}

TEST(Host_CharacterMovement, WalksAlongItsInputUpToTheMaximumSpeedThenBrakesToAStop)
{
    struct FWalkCase
    {
        double Yaw;
        float Scale;
        double ExpectedSpeed;
    };
    // The input scale sets the share of the maximum speed: 0.5 of the default 600 gives 300. The
    // yaw changes only the direction.
    const FWalkCase Cases[] = {{0.0, 1.f, 600.0}, {30.0, 1.f, 600.0}, {-135.0, 1.f, 600.0}, {90.0, 0.5f, 300.0}};
    for (const FWalkCase& Case : Cases)
    {
        FEngineTestSession Session;
        ACharacter* Character = Session.World->SpawnActor<ACharacter>();
        const FVector Direction = YawDirection(Case.Yaw);

        Walk(Session, *Character, Direction, 60, Case.Scale);
        const FVector Velocity = Character->GetCharacterMovement()->Velocity;
        EXPECT_NEAR(Velocity.Size(), Case.ExpectedSpeed, 1e-3) << "yaw " << Case.Yaw;
        EXPECT_NEAR(Velocity.GetSafeNormal() | Direction, 1.0, 1e-9) << "yaw " << Case.Yaw;
        const FVector Walked = Character->GetActorLocation();
        EXPECT_NEAR(Walked.GetSafeNormal() | Direction, 1.0, 1e-9) << "yaw " << Case.Yaw;
        // One second at a constant 600 would cover 600 units. Speeding up from rest costs some of
        // that, so the distance must lie between 450 and 600.
        EXPECT_GT(Walked.Size(), Case.ExpectedSpeed * 0.75) << "most of a second at full speed";
        EXPECT_LT(Walked.Size(), Case.ExpectedSpeed);

        // A single tick without input must already lower the speed. The 30 ticks of zero input
        // after it, half a second, must bring the velocity to exactly zero.
        Session.Tick(TickSeconds);
        EXPECT_LT(Character->GetCharacterMovement()->Velocity.Size(), Case.ExpectedSpeed) << "brakes at once";
        Walk(Session, *Character, FVector::ZeroVector, 30);
        EXPECT_TRUE(Character->GetCharacterMovement()->Velocity.IsZero());
        const FVector Stopped = Character->GetActorLocation();
        Session.Tick(TickSeconds);
        // Compared exactly, since a character at rest must not creep.
        EXPECT_EQ(Character->GetActorLocation(), Stopped);
    }
}

TEST(Host_CharacterMovement, AWallInTheWayStopsTheCharacterAndItStandsStill)
{
    FEngineTestSession Session;
    SpawnWall(*Session.World, FVector(300.0, 0.0, 0.0), FVector(50.0, 400.0, 200.0));
    ACharacter* Character = Session.World->SpawnActor<ACharacter>();

    Walk(Session, *Character, FVector::ForwardVector, 120);
    const FVector AtWall = Character->GetActorLocation();
    // The wall's near face is at 300 - 50 = 250, and the capsule's centre stays its radius of 34
    // short of that, at 216. The tolerance leaves room for a small gap.
    EXPECT_NEAR(AtWall.X, 300.0 - 50.0 - 34.0, 0.2) << "the capsule's front touches the wall's face";
    EXPECT_NEAR(AtWall.Y, 0.0, 1e-9);

    // Checked after every single tick, so that a jitter which cancels out over several ticks is
    // still caught.
    for (int32 Tick = 0; Tick < 10; ++Tick)
    {
        Walk(Session, *Character, FVector::ForwardVector, 1);
        EXPECT_EQ(Character->GetActorLocation(), AtWall);
        EXPECT_TRUE(Character->GetCharacterMovement()->Velocity.IsZero());
    }

    Walk(Session, *Character, FVector::BackwardVector, 30);
    EXPECT_LT(Character->GetActorLocation().X, AtWall.X - 50.0) << "walking away is free";
}

TEST(Host_CharacterMovement, AWallMetAtAnAngleLetsTheCharacterSlideAlongIt)
{
    FEngineTestSession Session;
    // The half length of 2000 keeps the wall beside the character throughout: two seconds at 600
    // cover at most 1200 units.
    SpawnWall(*Session.World, FVector(200.0, 0.0, 0.0), FVector(50.0, 2000.0, 200.0));
    ACharacter* Character = Session.World->SpawnActor<ACharacter>();

    Walk(Session, *Character, YawDirection(45.0), 120);
    const FVector Location = Character->GetActorLocation();
    const FVector Velocity = Character->GetCharacterMovement()->Velocity;
    EXPECT_NEAR(Location.X, 200.0 - 50.0 - 34.0, 0.2);
    EXPECT_NEAR(Velocity.X, 0.0, 1e-3);
    // At 45 degrees, the part of 600 that runs along the wall is about 424, above the bound of
    // 300. The part into the wall must be gone.
    EXPECT_GT(Velocity.Y, 600.0 * 0.5) << "along the wall at well over half the speed";
}

TEST(Host_CharacterMovement, OnlyRegisteredBoxesOfOtherActorsInTheWayBlock)
{
    struct FBlockCase
    {
        const TCHAR* Label;
        FVector WallLocation;
        FRotator WallRotation;
        bool bOwnBox;
        bool bRegistered;
        bool bBlocks;
    };
    // The box has half sizes (50, 100, 100), so ahead its near face is at X 150 and the capsule
    // stops near 116. Beside, it starts at Y 200, clear of the radius of 34; overhead, it starts
    // at Z 300, above the capsule's top at 88. A box that already encloses the character at the
    // start must let it walk out.
    const FBlockCase Cases[] = {
        {TEXT("ahead"), FVector(200.0, 0.0, 0.0), FRotator::ZeroRotator, false, true, true},
        {TEXT("ahead, turned"), FVector(200.0, 0.0, 0.0), FRotator(0.0, 30.0, 0.0), false, true, true},
        {TEXT("behind"), FVector(-200.0, 0.0, 0.0), FRotator::ZeroRotator, false, true, false},
        {TEXT("beside"), FVector(200.0, 300.0, 0.0), FRotator::ZeroRotator, false, true, false},
        {TEXT("overhead"), FVector(200.0, 0.0, 400.0), FRotator::ZeroRotator, false, true, false},
        {TEXT("holding the character"), FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator, false, true, false},
        {TEXT("the character's own"), FVector(200.0, 0.0, 0.0), FRotator::ZeroRotator, true, true, false},
        {TEXT("unregistered"), FVector(200.0, 0.0, 0.0), FRotator::ZeroRotator, false, false, false},
    };
    for (const FBlockCase& Case : Cases)
    {
        FEngineTestSession Session;
        ACharacter* Character = Session.World->SpawnActor<ACharacter>();
        AActor* Owner = Case.bOwnBox ? static_cast<AActor*>(Character) : Session.World->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
        Box->SetBoxExtent(FVector(50.0, 100.0, 100.0));
        if (!Case.bOwnBox)
        {
            Owner->SetRootComponent(Box);
        }
        else
        {
            // The capsule is already the character's root, so its own box is attached to it and
            // travels along, staying 200 ahead.
            Box->SetupAttachment(Character->GetRootComponent());
        }
        Box->SetWorldLocationAndRotation(Case.WallLocation, Case.WallRotation);
        if (Case.bRegistered)
        {
            Box->RegisterComponent();
        }

        Walk(Session, *Character, FVector::ForwardVector, 60);
        // An unblocked character gets beyond 450 in 60 ticks, as the walking test shows, so an X
        // of 200 separates the two outcomes clearly.
        EXPECT_EQ(Character->GetActorLocation().X < 200.0, Case.bBlocks) << FString(Case.Label).ToUtf8();
    }
}

TEST(Host_CharacterMovement, AMaximumSpeedThatIsNoNumberLetsTheCharacterStand)
{
    FEngineTestSession Session;
    ACharacter* Character = Session.World->SpawnActor<ACharacter>();
    // Comparisons with NaN are false, so a limit applied by a plain comparison could let it spread
    // into velocity and location. Both must stay exactly zero despite the input.
    Character->GetCharacterMovement()->MaxWalkSpeed = std::numeric_limits<float>::quiet_NaN();

    Walk(Session, *Character, FVector::ForwardVector, 10);
    EXPECT_EQ(Character->GetActorLocation(), FVector::ZeroVector);
    EXPECT_TRUE(Character->GetCharacterMovement()->Velocity.IsZero());
}
