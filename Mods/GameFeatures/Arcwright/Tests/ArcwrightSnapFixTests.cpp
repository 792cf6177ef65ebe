#include "Arcwright_SnapFix.h"
#include "ArcwrightTestSession.h"
#include "Buildables/KSBuildableFoundation.h"
#include "Components/SceneComponent.h"
#include "Configuration/ModConfigurationRegistry.h"
#include "Engine/HitResult.h"
#include "Hologram/KSBlueprintHologram.h"
#include "Hologram/KSBuildableHologram.h"
#include "Player/KSCharacterPlayer.h"

#include <cmath>
#include <limits>

namespace
{
    // No trace is run: the hit names the actor directly, so other foundations left standing at the
    // same place by earlier cases cannot be hit instead.
    FHitResult Aim(AActor* Actor, const FVector& Location)
    {
        FHitResult Hit(Actor, nullptr, Location, FVector::UpVector);
        // The constructor leaves the hit non-blocking, so the flag has to be set by hand.
        Hit.bBlockingHit = true;
        return Hit;
    }

    // The mod reference has to be the one StartGame gives the loader, or the user configuration
    // would be set for another mod.
    const FConfigId ArcwrightConfig(TEXT("Arcwright"), FString());

    // Equal, or both not a number.
    bool IsSameNumber(double A, double B)
    {
        return A == B || (std::isnan(A) && std::isnan(B));
    }
}

class Arcwright_SnapFix : public FArcwrightTest
{
protected:
    // The character set as construction instigator is what makes a hologram the local or the
    // remote player's. This hologram is separate from Player.Hologram, which stays in the gun's
    // build state. Rotation is the pose before the snap, so a test can see what the fix adds to
    // it.
    template <class T>
    T* SpawnHeld(const FArcwrightPlayer& Player, const FRotator& Rotation = FRotator::ZeroRotator)
    {
        T* const Hologram = World()->SpawnActor<T>();
        Hologram->SetConstructionInstigator(Player.Character);
        Hologram->SetActorRotation(Rotation);
        return Hologram;
    }

    AKSBuildableFoundation* SpawnFoundation(const FRotator& Rotation, const FVector& Location = FVector::ZeroVector)
    {
        AKSBuildableFoundation* const Foundation = World()->SpawnActor<AKSBuildableFoundation>();
        Foundation->SetActorLocationAndRotation(Location, Rotation);
        return Foundation;
    }
};

// The game lines a building's hologram up with world yaw steps; the fix turns it on by the little that a curved
// floor is off those steps.
TEST_F(Arcwright_SnapFix, TheFloorSnapTurnsALevelHologramByTheFloorsResidual)
{
    struct FCase
    {
        const char* Label;
        FRotator Floor;
        FRotator Hologram;
        int32 Step;
        double ExpectedYaw;
        bool bLocal = true;
        bool bEnabled = true;
    };
    const FCase Cases[] = {
        {"a fraction off a step", FRotator(0.0, 30.3, 0.0), FRotator(0.0, 0.0, 0.0), 10, 0.3},
        {"a fraction below a step", FRotator(0.0, -0.3, 0.0), FRotator(0.0, 0.0, 0.0), 10, -0.3},
        {"across the half turn", FRotator(0.0, -179.7, 0.0), FRotator(0.0, 180.0, 0.0), 10, -179.7},
        {"just within the largest residual", FRotator(0.0, 0.5005, 0.0), FRotator::ZeroRotator, 10, 0.5005},
        {"too far off for a rounding error", FRotator(0.0, 30.6, 0.0), FRotator::ZeroRotator, 10, 0.0},
        {"just past the largest residual", FRotator(0.0, 0.5015, 0.0), FRotator::ZeroRotator, 10, 0.0},
        {"already aligned", FRotator(0.0, 40.0009, 0.0), FRotator::ZeroRotator, 10, 0.0},
        {"just off alignment", FRotator(0.0, 40.0011, 0.0), FRotator::ZeroRotator, 10, 0.0011},
        {"exactly on a step", FRotator(0.0, 30.0, 0.0), FRotator(0.0, 10.0, 0.0), 10, 10.0},
        {"a step that does not divide the circle", FRotator(0.0, 30.3, 0.0), FRotator::ZeroRotator, 7, 0.0},
        {"a step of one degree", FRotator(0.0, 30.3, 0.0), FRotator::ZeroRotator, 1, 0.0},
        {"no step", FRotator(0.0, 30.3, 0.0), FRotator::ZeroRotator, 0, 0.0},
        {"a pitched hologram", FRotator(0.0, 30.3, 0.0), FRotator(0.01, 0.0, 0.0), 10, 0.0},
        {"a rolled hologram", FRotator(0.0, 30.3, 0.0), FRotator(0.0, 0.0, -0.01), 10, 0.0},
        {"a floor on its edge", FRotator(0.0, 30.3, 90.0), FRotator::ZeroRotator, 10, 0.0},
        {"a floor pitched onto its edge", FRotator(89.9, 30.3, 0.0), FRotator::ZeroRotator, 10, 0.0},
        {"a floor just within its edge", FRotator(89.5, 30.3, 0.0), FRotator::ZeroRotator, 10, 0.0},
        {"a floor just off its edge", FRotator(89.2, 30.3, 0.0), FRotator::ZeroRotator, 10, 0.3},
        {"a step of two degrees", FRotator(0.0, 30.5005, 0.0), FRotator::ZeroRotator, 2, 0.5005},
        {"a rolled floor", FRotator(0.0, 30.3, 30.0), FRotator::ZeroRotator, 10, 0.3},
        {"an upside-down floor", FRotator(0.0, 30.3, 180.0), FRotator::ZeroRotator, 10, 0.3},
        {"another player's hologram", FRotator(0.0, 30.3, 0.0), FRotator::ZeroRotator, 10, 0.0, false},
        {"the setting off", FRotator(0.0, 30.3, 0.0), FRotator::ZeroRotator, 10, 0.0, true, false},
    };
    StartGame();
    const FArcwrightPlayer Local = SpawnPlayer();
    const FArcwrightPlayer Remote = SpawnPlayer(false);
    for (const FCase& Case : Cases)
    {
        bFoundationSnapFixEnabled = Case.bEnabled;
        AKSBuildableHologram* const Hologram =
            SpawnHeld<AKSBuildableHologram>(Case.bLocal ? Local : Remote, Case.Hologram);
        Hologram->SnapAngleStep = Case.Step;
        Hologram->SetHologramLocationAndRotation(Aim(SpawnFoundation(Case.Floor), FVector(10.0, 20.0, 30.0)));
        EXPECT_NEAR(Hologram->GetActorRotation().Yaw, Case.ExpectedYaw, 1e-6) << Case.Label;
        EXPECT_NEAR(Hologram->GetActorRotation().Pitch, Case.Hologram.Pitch, 1e-9) << Case.Label;
        EXPECT_EQ(Hologram->GetActorLocation(), FVector(10.0, 20.0, 30.0)) << Case.Label;
    }
}

// The game has rounded the hologram's yaw to its step before the fix sees it, so only the residual itself can be
// given a yaw that puts it exactly on a bound: both bounds are residuals.
TEST(Arcwright_SnapFixResidual, BothBoundsAreResiduals)
{
    struct FCase
    {
        double Yaw;
        bool bResidual;
    };
    const FCase Cases[] = {{-0.001, true}, {-0.501, true}, {-0.0009, false}, {-0.5015, false}};
    for (const FCase& Case : Cases)
    {
        double Residual = 0.0;
        EXPECT_EQ(FArcwrightSnapFix::FindFloorResidual(FQuat::Identity, Case.Yaw, 10, Residual), Case.bResidual)
            << Case.Yaw;
        EXPECT_EQ(Residual, Case.bResidual ? -Case.Yaw : 0.0) << Case.Yaw;
    }
}

// A floor or foundation whose rotation is not a number gives no residual to correct by: the game's own snap
// stands, never a rotation or place that is not a number.
TEST_F(Arcwright_SnapFix, ANonFiniteRotationCorrectsNothing)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    struct FCase
    {
        const char* Label;
        FQuat Rotation;
    };
    const FCase Cases[] = {
        {"a yaw that is not a number", FRotator(0.0, NaN, 0.0).Quaternion()},
        {"an infinite yaw", FRotator(0.0, Inf, 0.0).Quaternion()},
        {"a pitch that is not a number", FRotator(NaN, 30.3, 0.0).Quaternion()},
        {"not a number in z alone", FQuat(0.0, 0.0, NaN, 1.0)},
        {"not a number in w alone", FQuat(0.0, 0.0, 0.0, NaN)},
    };
    StartGame();
    const FArcwrightPlayer Player = SpawnPlayer();
    const FVector Pivot(1000.0, 500.0, 0.0);
    const FVector Hit(1400.0, 700.0, 100.0);
    for (const FCase& Case : Cases)
    {
        AKSBuildableFoundation* const Floor = SpawnFoundation(FRotator::ZeroRotator, Pivot);
        Floor->GetRootComponent()->SetWorldRotation(Case.Rotation);
        AKSBuildableHologram* const Hologram = SpawnHeld<AKSBuildableHologram>(Player, FRotator(0.0, 10.0, 0.0));
        Hologram->SnapAngleStep = 10;
        Hologram->SetHologramLocationAndRotation(Aim(Floor, Hit));
        EXPECT_NEAR(Hologram->GetActorRotation().Yaw, 10.0, 1e-9) << Case.Label;

        const FQuat Before = Floor->GetRootComponent()->GetComponentQuat();
        bool bTurnedForTheGame = false;
        const uint64 Probe = HOOK_BEFORE_VIRTUAL(
            AKSBlueprintHologram::TrySnapToActor, GetMutableDefault<AKSBlueprintHologram>(),
            [&bTurnedForTheGame, &Before, Floor](auto&, AKSBlueprintHologram*, const FHitResult&) {
                const FQuat Seen = Floor->GetRootComponent()->GetComponentQuat();
                bTurnedForTheGame = !IsSameNumber(Seen.X, Before.X) || !IsSameNumber(Seen.Y, Before.Y) ||
                                    !IsSameNumber(Seen.Z, Before.Z) || !IsSameNumber(Seen.W, Before.W);
            });
        AKSBlueprintHologram* const Blueprint = SpawnHeld<AKSBlueprintHologram>(Player);
        EXPECT_TRUE(Blueprint->TrySnapToActor(Aim(Floor, Hit))) << Case.Label;
        UNHOOK(AKSBlueprintHologram::TrySnapToActor, Probe);
        EXPECT_FALSE(bTurnedForTheGame) << Case.Label;
        EXPECT_EQ(Blueprint->GetActorLocation(), Hit) << Case.Label;
    }
}

// The yaw of 30.3 gives a turn of 0.3 on a foundation, also with the default step used here, so
// the unchanged yaw is due to the target being a plain buildable.
TEST_F(Arcwright_SnapFix, OnlyAFloorSnapIsCorrected)
{
    StartGame();
    const FArcwrightPlayer Player = SpawnPlayer();
    AKSBuildable* const Building = World()->SpawnActor<AKSBuildable>();
    // An actor without a root component cannot hold a rotation, so it needs one before
    // SetActorRotation.
    Building->AddComponentByClass(USceneComponent::StaticClass(), false, FTransform::Identity, false);
    Building->SetActorRotation(FRotator(0.0, 30.3, 0.0));
    AKSBuildableHologram* const Hologram = SpawnHeld<AKSBuildableHologram>(Player);
    Hologram->SetHologramLocationAndRotation(Aim(Building, FVector::ZeroVector));
    EXPECT_NEAR(Hologram->GetActorRotation().Yaw, 0.0, 1e-9);
}

TEST_F(Arcwright_SnapFix, TheResidualWrapsIntoTheHalfOpenHalfTurn)
{
    // Each pair is the input and the wrapped yaw. The range is above -180 up to and including 180,
    // so -180 becomes 180, while 540.3 loses two full turns and becomes -179.7.
    const double Cases[][2] = {{180.0, 180.0}, {-180.0, 180.0}, {540.3, -179.7}, {-190.0, 170.0}, {0.0, 0.0}};
    for (const auto& Case : Cases)
    {
        EXPECT_NEAR(FArcwrightSnapFix::WrapYaw(Case[0]), Case[1], 1e-9) << Case[0];
    }
}

// The blueprint snaps against the foundation turned to its nearest whole degree and is then turned back by the
// fraction about the foundation, which ends where it was.
TEST_F(Arcwright_SnapFix, TheBlueprintSnapIsTurnedBackByTheFoundationsFraction)
{
    struct FCase
    {
        const char* Label;
        FRotator Foundation;
        bool bLocal;
        bool bSecondTarget;
        bool bGameSnaps;
        double SnappedAgainstYaw;
        double ExpectedTurn;
    };
    const FCase Cases[] = {
        {"a fraction off a whole degree", FRotator(0.0, 45.3, 0.0), true, false, true, 45.0, 0.3},
        {"a fraction below a whole degree", FRotator(0.0, -10.4, 0.0), true, false, true, -10.0, -0.4},
        {"within a thousandth of a degree", FRotator(0.0, 45.0004, 0.0), true, false, true, 45.0004, 0.0},
        {"a tilted foundation", FRotator(1.0, 45.3, 0.0), true, false, true, 45.3, 0.0},
        {"a rolled foundation", FRotator(0.0, 45.3, -1.0), true, false, true, 45.3, 0.0},
        {"another player's blueprint", FRotator(0.0, 45.3, 0.0), false, false, true, 45.3, 0.0},
        {"a second snap target", FRotator(0.0, 45.3, 0.0), true, true, true, 45.0, 0.0},
        {"the game's snap failing", FRotator(0.0, 45.3, 0.0), true, false, false, 45.0, 0.0},
    };
    StartGame();
    const FArcwrightPlayer Local = SpawnPlayer();
    const FArcwrightPlayer Remote = SpawnPlayer(false);
    const FVector Pivot(1000.0, 500.0, 0.0);
    const FVector Hit(1400.0, 700.0, 100.0);
    for (const FCase& Case : Cases)
    {
        AKSBuildableFoundation* const Foundation = SpawnFoundation(Case.Foundation, Pivot);
        AKSBlueprintHologram* const Blueprint = SpawnHeld<AKSBlueprintHologram>(Case.bLocal ? Local : Remote);
        Blueprint->SetSecondarySnapTarget(Case.bSecondTarget ? Foundation : nullptr);
        double SeenYaw = 0.0;
        const uint64 Probe = HOOK_BEFORE_VIRTUAL(
            AKSBlueprintHologram::TrySnapToActor, GetMutableDefault<AKSBlueprintHologram>(),
            [&SeenYaw, &Case, Foundation](auto& Scope, AKSBlueprintHologram*, const FHitResult&) {
                SeenYaw = Foundation->GetActorRotation().Yaw;
                if (!Case.bGameSnaps)
                {
                    Scope.Override(false);
                }
            });

        const bool bSnapped = Blueprint->TrySnapToActor(Aim(Foundation, Hit));
        UNHOOK(AKSBlueprintHologram::TrySnapToActor, Probe);

        EXPECT_EQ(bSnapped, Case.bGameSnaps) << Case.Label;
        EXPECT_NEAR(SeenYaw, Case.SnappedAgainstYaw, 1e-9) << Case.Label;
        EXPECT_TRUE(Foundation->GetActorRotation().Equals(Case.Foundation, 1e-9)) << Case.Label;
        if (!Case.bGameSnaps)
        {
            continue;
        }
        const FQuat Turn(FVector::UpVector, FMath::DegreesToRadians(Case.ExpectedTurn));
        EXPECT_TRUE(Blueprint->GetActorLocation().Equals(Pivot + Turn.RotateVector(Hit - Pivot), 1e-6))
            << Case.Label << ": " << Blueprint->GetActorLocation().ToString().ToUtf8();
        EXPECT_NEAR(Blueprint->GetActorRotation().Yaw, Case.SnappedAgainstYaw + Case.ExpectedTurn, 1e-6)
            << Case.Label;
    }
}

// Until the configuration says otherwise, and when it cannot be read, the floor fix is on.
TEST(Arcwright_SnapFixSwitch, IsOnBeforeAnyConfigurationIsRead)
{
    EXPECT_TRUE(bFoundationSnapFixEnabled);
}

// The blueprint fix does not depend on the setting.
TEST_F(Arcwright_SnapFix, TheBlueprintFixStaysOnWithTheSettingOff)
{
    StartGame();
    // Has to follow StartGame, which would set the switch back to true.
    bFoundationSnapFixEnabled = false;
    AKSBlueprintHologram* const Blueprint = SpawnHeld<AKSBlueprintHologram>(SpawnPlayer());
    ASSERT_TRUE(Blueprint->TrySnapToActor(Aim(SpawnFoundation(FRotator(0.0, 45.3, 0.0)), FVector::ZeroVector)));
    EXPECT_NEAR(Blueprint->GetActorRotation().Yaw, 45.3, 1e-6);
}

TEST_F(Arcwright_SnapFix, TheSettingSwitchesTheFloorFix)
{
    FArcwrightContent Content;
    Content.ConfigurationDefaults = TEXT(R"({ "Snapping": { "CurvedFoundationSnapFix": false } })");
    StartGame(Content);
    EXPECT_FALSE(bFoundationSnapFixEnabled);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("SnapFix: config bound, enabled = 0")), 1);

    FModConfigurationRegistry& Registry = FModConfigurationRegistry::Get();
    // The user's value overrides the content's default while the game runs, and the switch has to
    // follow at once, without a restart.
    ASSERT_TRUE(Registry.SetUserConfiguration(ArcwrightConfig,
                                              TEXT(R"({ "Snapping": { "CurvedFoundationSnapFix": true } })"),
                                              TEXT("test")));
    EXPECT_TRUE(bFoundationSnapFixEnabled);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("SnapFix: toggled to 1")), 1);
    AKSBuildableHologram* const Hologram = SpawnHeld<AKSBuildableHologram>(SpawnPlayer());
    Hologram->SetHologramLocationAndRotation(Aim(SpawnFoundation(FRotator(0.0, 30.3, 0.0)), FVector::ZeroVector));
    EXPECT_NEAR(Hologram->GetActorRotation().Yaw, 0.3, 1e-6);

    // An empty user configuration takes the override away, so the content's default of false
    // applies again.
    ASSERT_TRUE(Registry.SetUserConfiguration(ArcwrightConfig, TEXT("{}"), TEXT("test")));
    EXPECT_FALSE(bFoundationSnapFixEnabled);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Display, TEXT("SnapFix: toggled to 0")), 1);
}

TEST_F(Arcwright_SnapFix, TheSwitchIsFoundAnywhereInTheConfigurationAndOtherwiseStaysOn)
{
    struct FCase
    {
        const TCHAR* Defaults;
        bool bEnabled;
        const TCHAR* Message;
    };
    // The name is matched without regard to case and at any depth. A property nearer the top wins
    // over a nested one, even one written before it; at equal depth the one written first wins,
    // here B before A. A number does not count as the switch, so 0 leaves the fix on just as a
    // missing property does.
    const FCase Cases[] = {
        {TEXT(R"({ "curvedfoundationsnapfix": false })"), false, TEXT("SnapFix: config bound, enabled = 0")},
        {TEXT(R"({ "A": { "Other": 1 }, "B": { "C": { "CurvedFoundationSnapFix": false } } })"), false,
         TEXT("SnapFix: config bound, enabled = 0")},
        {TEXT(R"({ "A": { "CurvedFoundationSnapFix": false }, "CurvedFoundationSnapFix": true })"), true,
         TEXT("SnapFix: config bound, enabled = 1")},
        {TEXT(R"({ "B": { "CurvedFoundationSnapFix": false }, "A": { "CurvedFoundationSnapFix": true } })"), false,
         TEXT("SnapFix: config bound, enabled = 0")},
        {TEXT(""), true, TEXT("SnapFix: config is not registered, staying at the compiled-in default")},
        {TEXT(R"({ "Other": false })"), true,
         TEXT("SnapFix: config property 'CurvedFoundationSnapFix' is not in the asset yet, staying enabled")},
        {TEXT(R"({ "CurvedFoundationSnapFix": 0 })"), true,
         TEXT("SnapFix: config property 'CurvedFoundationSnapFix' is not in the asset yet, staying enabled")},
    };
    for (const FCase& Case : Cases)
    {
        // The capture lasts for the whole test, and several rows expect the same message, so
        // without clearing the count would pass 1.
        Log.Clear();
        FArcwrightContent Content;
        Content.ConfigurationDefaults = Case.Defaults;
        StartGame(Content);
        EXPECT_EQ(bFoundationSnapFixEnabled, Case.bEnabled) << FString(Case.Defaults).ToUtf8();
        // The messages about a bound property are logged at Display, those about falling back to
        // the default as warnings.
        const ELogVerbosity::Type Level = FString(Case.Message).Contains(TEXT("bound")) ? ELogVerbosity::Display
                                                                                        : ELogVerbosity::Warning;
        EXPECT_EQ(CountModuleMessages(Level, Case.Message), 1) << FString(Case.Defaults).ToUtf8();
    }
}
