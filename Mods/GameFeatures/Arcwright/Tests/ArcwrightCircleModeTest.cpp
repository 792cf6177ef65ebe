/*
 * Sets up a game in which the Circle sub-mode can run and works out where its pieces ought to be.
 * StartCircleGame makes the world and the builder, after which StartCircle registers the gun,
 * chooses the sub-mode and lets the module make the handler. The expected positions come from
 * plain geometry in double precision, independent of the handler, so they can be held against both
 * the preview and the finished buildings.
 */
#include "ArcwrightCircleModeTest.h"

#include "Buildables/KSBuildableSubsystem.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "CurveModeHandler.h"
#include "Engine/World.h"
#include "Hologram/KSFoundationHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Player/KSCharacterPlayer.h"
#include "Subsystems/KSCentralStorageSubsystem.h"
#include "TimerManager.h"

#include <cmath>

// The middle of the mesh's bounds: (-300 + 500) / 2 = 100 along Y and (0 + 100) / 2 = 50 up. It
// has to change together with the mesh made in Equip.
const FVector FArcwrightCircleModeTest::MeshOffset(0, 100, 50);

void FArcwrightCircleModeTest::SetUp()
{
    FArcwrightGroupTest::SetUp();
    StartCircleGame();
}

void FArcwrightCircleModeTest::StartCircleGame(ENetMode NetMode, bool bBuildableSubsystem)
{
    FArcwrightContent Content;
    Content.NetMode = NetMode;
    StartGame(Content);
    Builder = SpawnBuilder();
    Equip(Builder, bBuildableSubsystem);
}

void FArcwrightCircleModeTest::Equip(FArcwrightBuilder& InBuilder, bool bBuildableSubsystem)
{
    // Taken from the hologram and not from the fixture, so that it also works for a client with a
    // world of its own.
    UWorld* const BuilderWorld = InBuilder.Hologram->GetWorld();
    BuilderWorld->SpawnActor<AKSCentralStorageSubsystem>();
    if (bBuildableSubsystem)
    {
        BuilderWorld->SpawnActor<AKSBuildableSubsystem>();
    }
    CastChecked<AKSBuildableHologram>(InBuilder.Hologram)
        ->AddBuildingMesh(MakeMesh(FVector(-400, -300, 0), FVector(400, 500, 100)), FTransform::Identity);
}

UObject* FArcwrightCircleModeTest::StartCircle(UArcwrightGameInstanceModule* InModule, AKSBuildGun* BuildGun)
{
    InModule->SetInstanceBuildGun(BuildGun);
    InModule->CurrentSubType = EArcformModeSubType::Circle;
    // Has to come last, as the handler is made for the gun and the sub-mode set above.
    InModule->RefreshHandlers(false);
    return InModule->CurrentModeHandler;
}

AKSFoundationHologram* FArcwrightCircleModeTest::Foundation() const
{
    return CastChecked<AKSFoundationHologram>(Builder.Hologram);
}

UInstancedStaticMeshComponent* FArcwrightCircleModeTest::Ring() const
{
    UObject* const Handler = Module()->CurrentModeHandler;
    return Handler != nullptr ? ICurveModeHandler::Execute_GetCachedISM(Handler) : nullptr;
}

TArray<FTransform> FArcwrightCircleModeTest::RingTransforms() const
{
    return InstanceTransforms(Ring());
}

void FArcwrightCircleModeTest::GiveItems(int32 Amount)
{
    Builder.Character->GetInventory()->AddItems(FItemAmount(ItemClass(), Amount));
}

// A paused timer still exists and a missing one does not count as paused, so both questions are
// needed.
bool FArcwrightCircleModeTest::IsTickRunning() const
{
    const FTimerManager& Timers = World()->GetTimerManager();
    return Timers.TimerExists(Module()->ModeTickTimerHandle) && !Timers.IsTimerPaused(Module()->ModeTickTimerHandle);
}

bool FArcwrightCircleModeTest::IsTickPaused() const
{
    return World()->GetTimerManager().IsTimerPaused(Module()->ModeTickTimerHandle);
}

// Side length and side count give the radius to the corners, and its cosine part is the distance
// to the middle of a side. For 32 sides of 800 that is about 4061.2, less half a piece 3661.2.
// With 4 sides nothing is left over, so all pieces stand on the hologram and differ only in their
// turn.
FTransform FArcwrightCircleModeTest::ExpectedPiece(int32 Index, int32 NumSides, double Width)
{
    // The first piece is already one step round, and the last one comes to a full turn, straight
    // ahead of the hologram.
    const double Angle = 2.0 * UE_DOUBLE_PI * (Index + 1) / NumSides;
    const double Apothem = Width / (2.0 * std::sin(UE_DOUBLE_PI / NumSides)) * std::cos(UE_DOUBLE_PI / NumSides);
    const double Distance = Apothem - Width / 2.0;
    return FTransform(FRotator(0, Angle * 180.0 / UE_DOUBLE_PI, 0),
                      FVector(Distance * std::cos(Angle), Distance * std::sin(Angle), 0));
}

FTransform FArcwrightCircleModeTest::ExpectedInstance(const FTransform& Piece, const FTransform& Hologram)
{
    // The piece's turn is applied first, then the hologram's. The mesh offset has to turn with
    // both, or the preview would drift off its piece as soon as either is rotated.
    const FQuat Rotation = Hologram.GetRotation() * Piece.GetRotation();
    const FVector Location = Hologram.TransformPosition(Piece.GetTranslation()) - Rotation.RotateVector(MeshOffset);
    return FTransform(Rotation, Location);
}

void FArcwrightCircleModeTest::ExpectTransform(const FTransform& Actual, const FTransform& Expected,
                                               const FString& Label)
{
    // The ring's corners are worked out in single precision.
    EXPECT_TRUE(Actual.GetTranslation().Equals(Expected.GetTranslation(), 0.01))
        << Label.ToUtf8() << ": at " << Actual.GetTranslation().ToString().ToUtf8() << ", expected "
        << Expected.GetTranslation().ToString().ToUtf8();
    EXPECT_TRUE(Actual.GetRotation().GetAxisX().Equals(Expected.GetRotation().GetAxisX(), 1e-5))
        << Label.ToUtf8() << ": facing " << Actual.GetRotation().GetAxisX().ToString().ToUtf8();
    // Compared with the world's up and not with Expected, so this fits only holograms turned about
    // the vertical axis.
    EXPECT_TRUE(Actual.GetRotation().GetAxisZ().Equals(FVector::UpVector, 1e-5)) << Label.ToUtf8();
}
