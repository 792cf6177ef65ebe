/*
 * Tests how holograms are placed, snapped, judged and priced, by calling them directly with
 * made-up hits and without a build gun or a tick. Most tests are tables that run one sequence of
 * calls over several hologram classes or angles. What a hit carries decides the outcome: its
 * location moves the hologram, its actor offers something to snap to or stand on, and its blocking
 * flag says whether it counts as a hit. The last test makes its own content classes at run time to
 * check build modes and cost.
 */
#include "Buildables/KSBuildable.h"
#include "Buildables/KSBuildableFoundation.h"
#include "Components/SceneComponent.h"
#include "Crafting/KSRecipe.h"
#include "Engine/HitResult.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "Hologram/KSBlueprintHologram.h"
#include "Hologram/KSBuildableHologram.h"
#include "Hologram/KSFoundationHologram.h"
#include "Hologram/KSPillarHologram.h"
#include "Hologram/KSRampHologram.h"
#include "Hologram/KSStairHologram.h"
#include "Hologram/KSWalkwayHologram.h"
#include "Hologram/KSWallHologram.h"
#include "Inventory/KSItemDescriptor.h"
#include "KestrovaTestSession.h"
#include "Patching/PatchPoint.h"
#include "UObject/ScriptClass.h"

#include <gtest/gtest.h>

namespace
{
    // Without an actor the hit keeps its location but does not block, which lets a test tell plain
    // following from snapping.
    FHitResult Aim(AActor* Actor, const FVector& Location)
    {
        FHitResult Hit(Actor, nullptr, Location, FVector::UpVector);
        Hit.bBlockingHit = Actor != nullptr;
        return Hit;
    }
}

class Host_Hologram : public ::testing::Test
{
protected:
    FKestrovaTestSession Session;
};

TEST_F(Host_Hologram, EveryHookedFunctionIsAPatchPoint)
{
    const TCHAR* const HookIds[] = {
        TEXT("AKSHologram::GetSupportedBuildModes"),
        TEXT("AKSHologram::IsValidHitResult"),
        TEXT("AKSFoundationHologram::SetHologramLocationAndRotation"),
        TEXT("AKSFoundationHologram::TrySnapToActor"),
        TEXT("AKSPillarHologram::SetHologramLocationAndRotation"),
        TEXT("AKSPillarHologram::TrySnapToActor"),
        TEXT("AKSWallHologram::TrySnapToActor"),
        TEXT("AKSWalkwayHologram::TrySnapToActor"),
        TEXT("AKSBlueprintHologram::TrySnapToActor"),
        TEXT("AKSBuildableHologram::SnapToFloor"),
        TEXT("AKSHologram::CanConstruct"),
    };
    for (const TCHAR* const HookId : HookIds)
    {
        const FPatchPoint* const Point = FPatchPoint::Find(HookId);
        // ASSERT here because the next line dereferences the point.
        ASSERT_NE(Point, nullptr) << FString(HookId).ToUtf8();
        // The session loads no modules and has reset the hooks, so a point that is patched already
        // would be left over from elsewhere.
        EXPECT_FALSE(Point->IsPatched()) << FString(HookId).ToUtf8();
    }
}

TEST_F(Host_Hologram, HologramsFollowTheAimAndSnapOntoBuildings)
{
    AKSBuildable* const Building = Session.World->SpawnActor<AKSBuildable>();
    // An actor keeps its transform in its root component, so the scene component is added before
    // the rotation is set.
    Building->AddComponentByClass(USceneComponent::StaticClass(), false, FTransform::Identity, false);
    Building->SetActorRotation(FRotator(0.0, 30.0, 0.0));
    // One row for each hologram class, saying whether it snaps to a building under the aim. The
    // classes that do not snap go through the same calls and must refuse.
    struct FCase
    {
        UClass* HologramClass;
        bool bSnaps;
    };
    const FCase Cases[] = {
        {AKSHologram::StaticClass(), false},          {AKSFoundationHologram::StaticClass(), true},
        {AKSRampHologram::StaticClass(), true},       {AKSPillarHologram::StaticClass(), true},
        {AKSWallHologram::StaticClass(), true},       {AKSWalkwayHologram::StaticClass(), true},
        {AKSStairHologram::StaticClass(), false},     {AKSBlueprintHologram::StaticClass(), true},
    };
    for (const FCase& Case : Cases)
    {
        AKSHologram* const Hologram = Session.World->SpawnActor<AKSHologram>(Case.HologramClass);
        const FString Name = Case.HologramClass->GetName();
        // This hit has no actor and does not block, yet the hologram still goes to its location.
        Hologram->SetHologramLocationAndRotation(Aim(nullptr, FVector(10.0, 20.0, 30.0)));
        EXPECT_EQ(Hologram->GetActorLocation(), FVector(10.0, 20.0, 30.0)) << Name.ToUtf8();
        // With no actor there is nothing to snap to, so even the classes that snap have to answer
        // false.
        EXPECT_FALSE(Hologram->TrySnapToActor(Aim(nullptr, FVector(1.0, 1.0, 1.0)))) << Name.ToUtf8();
        EXPECT_EQ(Hologram->TrySnapToActor(Aim(Building, FVector(290.0, 0.0, 100.0))), Case.bSnaps) << Name.ToUtf8();
        // Also shows that a refused snap leaves no building behind.
        EXPECT_EQ(Hologram->GetSnappedBuilding(), Case.bSnaps ? Building : nullptr) << Name.ToUtf8();
        if (Case.bSnaps)
        {
            // The position is the hit's own, not the building's, while the yaw is taken from the
            // building. The hologram was spawned unrotated, so 30 degrees can have come from
            // nowhere else.
            EXPECT_EQ(Hologram->GetActorLocation(), FVector(290.0, 0.0, 100.0)) << Name.ToUtf8();
            EXPECT_NEAR(Hologram->GetActorRotation().Yaw, 30.0, 1e-9) << Name.ToUtf8();
        }
    }
}

// The game does not follow a floor whose yaw is not a whole snap step: it turns a building's hologram in whole
// steps of world yaw and keeps the hologram's pitch and roll.
TEST_F(Host_Hologram, ABuildingsHologramStandsOnAFoundationInWholeStepsOfWorldYaw)
{
    // A yaw of 30.3 is no multiple of 10 or 45, so a hologram that took any part of it would miss
    // all the expected angles below.
    AKSBuildableFoundation* const Floor = Session.World->SpawnActor<AKSBuildableFoundation>();
    Floor->SetActorRotation(FRotator(0.0, 30.3, 0.0));
    struct FCase
    {
        FRotator Aimed;
        int32 Step;
        FRotator Placed;
    };
    // With a step of 10, a yaw of 14 is 1.4 steps and becomes one step, 10. With 45, a yaw of -46
    // is about -1.02 steps and becomes -45, where always rounding down would give -90; the pitch
    // of 0.5 stays. A step of 0 means no snapping, so 14 is kept and nothing is divided by zero.
    const FCase Cases[] = {
        {FRotator(0.0, 14.0, 0.0), 10, FRotator(0.0, 10.0, 0.0)},
        {FRotator(0.5, -46.0, 0.0), 45, FRotator(0.5, -45.0, 0.0)},
        {FRotator(0.0, 14.0, 0.0), 0, FRotator(0.0, 14.0, 0.0)},
    };
    for (const FCase& Case : Cases)
    {
        // A new hologram for each row, so no angle carries over from the row before.
        AKSBuildableHologram* const Hologram = Session.World->SpawnActor<AKSBuildableHologram>();
        Hologram->SnapAngleStep = Case.Step;
        // Step and rotation are set before the placement, as that call works the final yaw out
        // from them.
        Hologram->SetActorRotation(Case.Aimed);
        Hologram->SetHologramLocationAndRotation(Aim(Floor, FVector(10.0, 20.0, 30.0)));
        EXPECT_EQ(Hologram->GetActorLocation(), FVector(10.0, 20.0, 30.0));
        EXPECT_TRUE(Hologram->GetActorRotation().Equals(Case.Placed, 1e-9)) << Case.Step;
    }

    AKSBuildableHologram* const Hologram = Session.World->SpawnActor<AKSBuildableHologram>();
    Hologram->SetActorRotation(FRotator(0.0, 14.0, 0.0));
    Hologram->SetHologramLocationAndRotation(Aim(Session.World->SpawnActor<AKSBuildable>(), FVector(1.0, 2.0, 3.0)));
    EXPECT_NEAR(Hologram->GetActorRotation().Yaw, 14.0, 1e-9) << "only a foundation is a floor";
}

TEST_F(Host_Hologram, TheGameBuildsNothingThatShowsInvalid)
{
    AKSHologram* const Hologram = Session.World->SpawnActor<AKSFoundationHologram>();
    // A new hologram can be built before anyone has set its state.
    EXPECT_TRUE(Hologram->CanConstruct());
    // Warning is the case to watch: it shows the player a problem but does not stop the building.
    Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Warning);
    EXPECT_TRUE(Hologram->CanConstruct());
    Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
    EXPECT_FALSE(Hologram->CanConstruct());
}

TEST_F(Host_Hologram, OnlyABlockingHitPlacesAHologram)
{
    const AKSHologram* const Hologram = Session.World->SpawnActor<AKSFoundationHologram>();
    FHitResult Hit;
    EXPECT_FALSE(Hologram->IsValidHitResult(Hit));
    // Nothing but the flag changes between the two checks; the hit still has no actor and its
    // location is the origin.
    Hit.bBlockingHit = true;
    EXPECT_TRUE(Hologram->IsValidHitResult(Hit));
}

TEST_F(Host_Hologram, ItOffersItsOwnBuildModesAndCostsItsRecipe)
{
    UPackage* const Content = CreatePackage(TEXT("/Game/HologramTests"));
    UClass* const Mode =
        CreateScriptClass(UKSBuildGunModeDescriptor::StaticClass(), TEXT("BuildGunMode_Free"), Content);
    UClass* const Item = CreateScriptClass(UKSItemDescriptor::StaticClass(), TEXT("Desc_Beam"), Content);
    UClass* const Recipe = CreateScriptClass(UKSRecipe::StaticClass(), TEXT("Recipe_Beam"), Content);
    // A recipe is passed around as a class and not as an object, so its ingredients are written
    // into the class's default object, where the hologram's cost is read from.
    CastChecked<UKSRecipe>(Recipe->GetDefaultObject())->Ingredients = {FItemAmount(Item, 4)};

    AKSHologram* const Hologram = Session.World->SpawnActor<AKSPillarHologram>();
    // Without a recipe the cost is an empty list and not an error, so callers may ask before one
    // is set.
    EXPECT_TRUE(Hologram->GetCost().IsEmpty());
    Hologram->SetRecipe(Recipe);
    Hologram->DefaultBuildModes = {Mode};
    // The recipe's single ingredient of 4 beams comes back as one entry of 4. The count is
    // asserted first because the lines below index into the list.
    ASSERT_EQ(Hologram->GetCost().Num(), 1);
    EXPECT_EQ(Hologram->GetCost()[0].ItemClass.Get(), Item);
    EXPECT_EQ(Hologram->GetCost()[0].Amount, 4);
    TArray<TSubclassOf<UKSBuildGunModeDescriptor>> Modes;
    Hologram->GetSupportedBuildModes(Modes);
    ASSERT_EQ(Modes.Num(), 1);
    EXPECT_EQ(Modes[0].Get(), Mode);
}
