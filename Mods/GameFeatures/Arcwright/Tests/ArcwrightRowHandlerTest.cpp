/*
 * Implements the shared fixture for tests that place rows through the build gun. StartWithBuilder
 * sets up a game with storage, buildables, a builder with items and straight rows; StartRow then
 * picks a mode, clicks, aims and ticks, as a player would. AimAt and Click only feed the build
 * gun, so a preview changes with a later tick. The remaining helpers read the result from the
 * handler's mesh component, the build state, the timer or the log of posted sounds.
 */
#include "ArcwrightRowHandlerTest.h"

#include "AkAudioEvent.h"
#include "AkPostedEventLog.h"
#include "Buildables/KSBuildable.h"
#include "Buildables/KSBuildableSubsystem.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSBuildableHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Player/KSCharacterPlayer.h"
#include "Subsystems/KSCentralStorageSubsystem.h"
#include "TimerManager.h"

void FArcwrightRowHandlerTest::SetUp()
{
    FArcwrightGroupTest::SetUp();
    StartWithBuilder();
}

void FArcwrightRowHandlerTest::StartWithBuilder(const FArcwrightContent& Content)
{
    StartGame(Content);
    // The sound table loads on the first tick.
    Tick();
    Storage = World()->SpawnActor<AKSCentralStorageSubsystem>();
    Buildables = World()->SpawnActor<AKSBuildableSubsystem>();
    Builder = SpawnBuilder();
    // Previews are instances on a hologram's mesh, so without this one no piece would show.
    CastChecked<AKSBuildableHologram>(Builder.Hologram)->AddBuildingMesh(MakeMesh(), FTransform::Identity);
    // Plenty for any row, so that cost matters only in tests that call SetItems themselves.
    SetItems(100000);
    Module()->SetInstanceBuildGun(Builder.BuildGun);
    // Straight rows, so that every piece lands a whole foundation further on.
    Module()->CurveParams.RotationAngle = 0.0f;
}

UObject* FArcwrightRowHandlerTest::StartHandler(EArcformModeSubType SubType)
{
    // The mode has to be chosen before the refresh, which brings in the handler returned below.
    Module()->CurrentSubType = SubType;
    Module()->RefreshHandlers(false);
    return Module()->CurrentModeHandler;
}

void FArcwrightRowHandlerTest::StartRow(EArcformModeSubType SubType, int32 NumPieces)
{
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE(StartHandler(SubType), nullptr);
    Click();
    // Pieces are 800 apart, so 3 pieces need an aim at X = 2400. The hologram's own piece at the
    // origin is not among them.
    AimAt(FVector(800.0 * NumPieces, 10, 0));
    TickOnce();
}

void FArcwrightRowHandlerTest::AimAt(const FVector& Point)
{
    // No blocking hit, so the game leaves the hologram where it stands.
    FHitResult Hit;
    Hit.TraceStart = Point + FVector(0, 0, 1000);
    Hit.TraceEnd = Point - FVector(0, 0, 1000);
    Hit.Location = Point;
    Builder.BuildGun->SetHitResult(Hit);
}

void FArcwrightRowHandlerTest::Click()
{
    // Press and release come without a tick between them, which makes this a click and not a hold.
    Builder.BuildGun->OnPrimaryFirePressed();
    Builder.BuildGun->OnPrimaryFireReleased();
}

void FArcwrightRowHandlerTest::Cancel()
{
    Builder.BuildGun->OnSecondaryFirePressed();
}

TArray<FVector> FArcwrightRowHandlerTest::PreviewLocations() const
{
    // Needs a current handler, so StartHandler or StartRow must have run before.
    return InstanceLocations(ICurveModeHandler::Execute_GetCachedISM(Module()->CurrentModeHandler));
}

TArray<FVector> FArcwrightRowHandlerTest::BuiltLocations() const
{
    TArray<FVector> Locations;
    for (const AKSBuildable* const Building : Builder.BuildState->GetConstructedBuildings())
    {
        Locations.Add(Building->GetActorLocation());
    }
    return Locations;
}

int32 FArcwrightRowHandlerTest::NumPreviewInstances() const
{
    // The module's count includes the hologram's own piece, which has no preview instance.
    return Module()->GetNumCurrentZoops() - 1;
}

bool FArcwrightRowHandlerTest::IsTickRunning() const
{
    return World()->GetTimerManager().IsTimerActive(Module()->ModeTickTimerHandle);
}

int32 FArcwrightRowHandlerTest::NumSoundsPosted(const TCHAR* DisplayName) const
{
    const UAkAudioEvent* Event = nullptr;
    for (const FArcwrightAudioEventEntry& Entry : Module()->AudioEventEntries)
    {
        // Finds the sound by its display name in the module's table. If several entries share the
        // name, the last one counts.
        Event = Entry.EventDisplayName == FName(DisplayName) ? Entry.AudioEvent.Get() : Event;
    }
    int32 Count = 0;
    for (const FAkPostedEvent& Posted : FAkPostedEventLog::GetEvents())
    {
        // An unknown name leaves Event null and gives 0, even if a posted entry has no event
        // either.
        Count += Event != nullptr && Posted.Event.Get() == Event ? 1 : 0;
    }
    return Count;
}

void FArcwrightRowHandlerTest::SetItems(int32 NumItems)
{
    UKSInventoryComponent* const Inventory = Builder.Character->GetInventory();
    // What is there goes first, so the inventory ends up with the given number and not with a sum.
    Inventory->RemoveItems(FItemAmount(ItemClass(), Inventory->GetNumItems(ItemClass())));
    Inventory->AddItems(FItemAmount(ItemClass(), NumItems));
}

void ExpectLocations(const TArray<FVector>& Actual, const TArray<FVector>& Expected, double Tolerance)
{
    // Stops here when the counts differ, as the loop would otherwise read past the end of the
    // shorter array.
    ASSERT_EQ(Actual.Num(), Expected.Num());
    for (int32 Index = 0; Index < Actual.Num(); ++Index)
    {
        EXPECT_NEAR(Actual[Index].X, Expected[Index].X, Tolerance) << "location " << Index;
        EXPECT_NEAR(Actual[Index].Y, Expected[Index].Y, Tolerance) << "location " << Index;
        EXPECT_NEAR(Actual[Index].Z, Expected[Index].Z, Tolerance) << "location " << Index;
    }
}
