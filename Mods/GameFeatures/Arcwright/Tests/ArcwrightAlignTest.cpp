/*
 * Sets up the game that the Align tests share and gives them the player's actions: aim, click,
 * cancel. StartAlignGame builds the world, the subsystems and the builder with a foundation of
 * known size, then hands the build gun to the module. From there MakeAlignHandler or Anchor brings
 * in the handler, and the tests drive it through the build gun. Handler, module and timer are
 * looked up anew at each call, so the helpers keep working after a refresh or a second
 * StartAlignGame.
 */
#include "ArcwrightAlignTest.h"

#include "Buildables/KSBuildableSubsystem.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSFoundationHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Materials/Material.h"
#include "Player/KSCharacterPlayer.h"
#include "Subsystems/KSCentralStorageSubsystem.h"
#include "TimerManager.h"

// Returns a copy, which a test can still go through after the handler has emptied its own array.
TArray<UStaticMeshComponent*> FAlignModeHandlerTestAccess::DirectionIndicators(const UAlignModeHandler& Handler)
{
    TArray<UStaticMeshComponent*> Indicators;
    for (UStaticMeshComponent* const Indicator : Handler.DirectionIndicators)
    {
        Indicators.Add(Indicator);
    }
    return Indicators;
}

void FArcwrightAlignTest::SetUp()
{
    FArcwrightGroupTest::SetUp();
    StartAlignGame();
}

// May be called again within a test, which then works with the new Builder, Storage and materials.
// The world has to be started first, as the actors are spawned into it.
void FArcwrightAlignTest::StartAlignGame(const FArcwrightContent& Content)
{
    StartGame(Content);
    Storage = World()->SpawnActor<AKSCentralStorageSubsystem>();
    BuildableSubsystem = World()->SpawnActor<AKSBuildableSubsystem>();
    Builder = SpawnBuilder();
    AKSFoundationHologram* const Hologram = CastChecked<AKSFoundationHologram>(Builder.Hologram);
    Hologram->Width = float(PieceWidth);
    Hologram->Depth = float(PieceDepth);
    Hologram->Height = float(PieceHeight);
    // A mesh centred on the hologram, so the preview instances stand where the pieces do.
    Hologram->AddBuildingMesh(MakeMesh(FVector(-PieceDepth / 2, -PieceWidth / 2, 0),
                                       FVector(PieceDepth / 2, PieceWidth / 2, PieceHeight)),
                              FTransform::Identity);
    Hologram->SetActorLocation(FVector(1000, 2000, 300));
    // Two separate materials, so that a test can tell a lit indicator from an unlit one.
    ActiveMaterial = NewObject<UMaterial>(GetTransientPackage(), TEXT("MI_AlignActive"));
    InactiveMaterial = NewObject<UMaterial>(GetTransientPackage(), TEXT("MI_AlignInactive"));
    Module()->AlignDirectionIndicatorMaterial = ActiveMaterial;
    Module()->AlignDirectionIndicatorMaterialInactive = InactiveMaterial;
    GiveItems(100);
    Module()->SetInstanceBuildGun(Builder.BuildGun);
    // Aims at the hologram's own place, so the placement starts without any distance to a target.
    AimAt(Builder.Hologram->GetActorLocation());
    // What the game's start logged is not the handler's.
    Log.Clear();
}

UAlignModeHandler* FArcwrightAlignTest::MakeAlignHandler()
{
    // Must be set before the refresh, which makes the handler for the current sub type.
    Module()->CurrentSubType = EArcformModeSubType::Align;
    Module()->RefreshHandlers(false);
    return Handler();
}

UAlignModeHandler* FArcwrightAlignTest::Handler() const
{
    // Null when the module has no handler or one of another kind.
    return Cast<UAlignModeHandler>(Module()->CurrentModeHandler);
}

void FArcwrightAlignTest::AimAt(const FVector& Point)
{
    // Imitates a trace straight down that hits nothing. For a point at height 300 it runs from
    // 5300 to -4700, and the hit location is its lower end; the point itself is just the middle of
    // the line and is not stored.
    FHitResult Hit;
    Hit.TraceStart = Point + FVector(0, 0, 5000);
    Hit.TraceEnd = Point - FVector(0, 0, 5000);
    Hit.Location = Hit.TraceEnd;
    Hit.bBlockingHit = false;
    Builder.BuildGun->SetHitResult(Hit);
}

void FArcwrightAlignTest::Click()
{
    Builder.BuildGun->OnPrimaryFirePressed();
    Builder.BuildGun->OnPrimaryFireReleased();
}

void FArcwrightAlignTest::RightClick()
{
    Builder.BuildGun->OnSecondaryFirePressed();
}

// Makes a new handler every time, so a placement in progress is cancelled and not continued.
void FArcwrightAlignTest::Anchor()
{
    MakeAlignHandler();
    Click();
}

bool FArcwrightAlignTest::IsModeTickRunning() const
{
    // A paused timer is not active for the timer manager, so this and IsModeTickPaused are never
    // both true; without a valid handle both are false.
    return World()->GetTimerManager().IsTimerActive(Module()->ModeTickTimerHandle);
}

bool FArcwrightAlignTest::IsModeTickPaused() const
{
    return World()->GetTimerManager().IsTimerPaused(Module()->ModeTickTimerHandle);
}

int32 FArcwrightAlignTest::NumBuildings() const
{
    return Builder.BuildState->GetConstructedBuildings().Num();
}

// Counts in pieces, not items, and adds to what the inventory already holds.
void FArcwrightAlignTest::GiveItems(int32 NumPieces)
{
    Builder.Character->GetInventory()->AddItems(FItemAmount(ItemClass(), NumPieces * ItemsPerPiece));
}
