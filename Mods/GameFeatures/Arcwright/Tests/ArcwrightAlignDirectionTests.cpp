/*
 * Checks which sides a bridge may leave its anchor from, how the chosen side is cycled, and how
 * the indicator planes show it. The first click takes the hologram's directions, removes the sides
 * the game reports as blocked and picks a starting one. The handler's list of indicators runs
 * parallel to its list of valid directions, so an index means the same side in both. The chosen
 * direction is read through the module, and the lit indicator is told by its material.
 */
#include "ArcwrightAlignTest.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Crafting/KSRecipe.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSFoundationHologram.h"
#include "Hologram/KSPillarHologram.h"
#include "Player/KSCharacterPlayer.h"
#include "UObject/Package.h"
#include "UObject/ScriptClass.h"

namespace
{
    // The same place as in StartAlignGame, so that a target given relative to it is also relative
    // to the anchor.
    const FVector AnchorPlace(1000, 2000, 300);
    // Half the foundation's height and the indicators' lift above it.
    constexpr double IndicatorHeight = FArcwrightAlignTest::PieceHeight / 2 + 15.0;

    // Gives one byte per direction in the order passed, without joining them into a mask, because
    // the handler's list is compared entry by entry and its order is part of the test.
    TArray<uint8> Bits(std::initializer_list<EHologramZoopDirections> Directions)
    {
        TArray<uint8> Result;
        for (const EHologramZoopDirections Direction : Directions)
        {
            Result.Add(uint8(Direction));
        }
        return Result;
    }

    UClass* PillarRecipe()
    {
        // The static makes the class once per process; later calls return the same one and do not
        // create the name a second time.
        static UClass* const Class = [] {
            UClass* const Recipe = CreateScriptClass(UKSRecipe::StaticClass(), FName(TEXT("Recipe_AlignPillar")),
                                                     CreatePackage(TEXT("/Game/ArcwrightAlignItems")));
            // A recipe is passed around as a class, so its ingredients and hologram class are set
            // on the class's default object.
            UKSRecipe* const Defaults = CastChecked<UKSRecipe>(Recipe->GetDefaultObject());
            Defaults->Ingredients = {FItemAmount(FArcwrightTest::ItemClass(), 1)};
            Defaults->HologramClass = AKSPillarHologram::StaticClass();
            return Recipe;
        }();
        return Class;
    }
}

using EZoop = EHologramZoopDirections;

class Arcwright_AlignDirections : public FArcwrightAlignTest
{
protected:
    // Anchors with the game blocking those sides of the hologram.
    void AnchorBlocked(uint8 BlockedMask)
    {
        // Has to be set before the first click, which is when the valid directions are worked out
        // from it.
        CastChecked<AKSBuildableHologram>(Builder.Hologram)->BlockedZoopDirectionMask = BlockedMask;
        Anchor();
    }

    // Which indicators show the active material, in the order of the valid directions.
    TArray<bool> ActiveIndicators() const
    {
        TArray<bool> Active;
        for (const UStaticMeshComponent* const Indicator : FAlignModeHandlerTestAccess::DirectionIndicators(*Handler()))
        {
            // The two test materials are separate objects, so comparing pointers is enough to tell
            // the lit plane.
            Active.Add(Indicator->GetMaterial(0) == ActiveMaterial);
            // Without this check a plane with no material, or a wrong one, would pass as an unlit
            // one.
            EXPECT_TRUE(Indicator->GetMaterial(0) == ActiveMaterial || Indicator->GetMaterial(0) == InactiveMaterial);
        }
        return Active;
    }
};

// The bridge first leaves away from the first side that touches what the anchor was snapped to.
TEST_F(Arcwright_AlignDirections, TheBridgeStartsAwayFromTheFirstBlockedSide)
{
    // Blocked is a mask of direction bits, while Valid lists the remaining directions as single
    // bytes in the handler's order.
    struct FBlockedCase
    {
        uint8 Blocked;
        TArray<uint8> Valid;
        EZoop Start;
    };
    // The order is forward, right, backward, left. With forward and left blocked, forward is the
    // first blocked side, so the bridge starts backward and not right, the side opposite left.
    // With nothing blocked it starts at the first valid direction.
    const FBlockedCase Cases[] = {
        {0, Bits({EZoop::Forward, EZoop::Right, EZoop::Backward, EZoop::Left}), EZoop::Forward},
        {uint8(EZoop::Backward), Bits({EZoop::Forward, EZoop::Right, EZoop::Left}), EZoop::Forward},
        {uint8(EZoop::Forward), Bits({EZoop::Right, EZoop::Backward, EZoop::Left}), EZoop::Backward},
        {uint8(EZoop::Right), Bits({EZoop::Forward, EZoop::Backward, EZoop::Left}), EZoop::Left},
        {uint8(EZoop::Forward) | uint8(EZoop::Left), Bits({EZoop::Right, EZoop::Backward}), EZoop::Backward},
        // Up and down are no foundation's: blocking them changes nothing.
        {uint8(EZoop::Up), Bits({EZoop::Forward, EZoop::Right, EZoop::Backward, EZoop::Left}), EZoop::Forward},
    };
    for (const FBlockedCase& Case : Cases)
    {
        // Starts each case with a new hologram and an empty log, so neither the mask nor a warning
        // carries over.
        StartAlignGame();
        AnchorBlocked(Case.Blocked);
        EXPECT_EQ(FAlignModeHandlerTestAccess::ValidDirections(*Handler()), Case.Valid) << int(Case.Blocked);
        EXPECT_EQ(Module()->GetCurrentAlignDirection(), Case.Start) << int(Case.Blocked);
        EXPECT_EQ(FAlignModeHandlerTestAccess::DirectionIndicators(*Handler()).Num(), Case.Valid.Num())
            << int(Case.Blocked);
        EXPECT_TRUE(ModuleMessages(ELogVerbosity::Warning).IsEmpty()) << int(Case.Blocked);
    }
}

// With every side blocked the bridge has no side to leave from: it runs along the anchor's depth towards +X.
TEST_F(Arcwright_AlignDirections, AnAnchorBlockedAllRoundHasNoDirection)
{
    // 15 is 0x0F, the same mask that the warning gives as the foundation's own, so nothing is left
    // after the blocked sides are taken out.
    AnchorBlocked(15);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Warning),
              TArray<FString>({TEXT("No valid directions after applying runtime blocked mask (static=0x0F)")}));
    EXPECT_EQ(Module()->GetCurrentAlignDirection(), EZoop::None);
    EXPECT_TRUE(FAlignModeHandlerTestAccess::DirectionIndicators(*Handler()).IsEmpty());

    // Drops the warning from anchoring before the ones from cycling are counted.
    Log.Clear();
    Module()->CycleAlignDirectionForward();
    Module()->CycleAlignDirectionBackward();
    // One warning for each of the two calls, so both ways of cycling check for the empty list.
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Warning, TEXT("Cannot cycle direction — ValidDirections is empty.")),
              2);
    EXPECT_EQ(Module()->GetCurrentAlignDirection(), EZoop::None);

    AimAt(AnchorPlace + FVector(3 * PieceDepth, 0, 0));
    Tick(2);
    // Two pieces for three tiles, as many as an anchor with a free side gets: a missing direction
    // does not stop the bridge.
    EXPECT_EQ(FAlignModeHandlerTestAccess::Positions(*Handler()).Num(), 2);
}

TEST_F(Arcwright_AlignDirections, CyclingStepsThroughTheValidDirectionsAndLightsOnlyTheChosenOne)
{
    // One call to the module and the state it should leave. Active has one entry per valid
    // direction, in their order.
    struct FCycleCase
    {
        bool bBackward;
        EZoop Expected;
        TArray<bool> Active;
    };
    // The steps follow on from one another and start at forward. The first goes back past the
    // start of the list and wraps to left, the fourth goes on past its end and wraps to forward.
    const FCycleCase Steps[] = {
        {true, EZoop::Left, {false, false, false, true}},   {true, EZoop::Backward, {false, false, true, false}},
        {false, EZoop::Left, {false, false, false, true}},  {false, EZoop::Forward, {true, false, false, false}},
        {false, EZoop::Right, {false, true, false, false}}, {false, EZoop::Backward, {false, false, true, false}},
    };
    Anchor();
    // The starting side is lit by the anchoring click itself, before anything is cycled.
    EXPECT_EQ(ActiveIndicators(), TArray<bool>({true, false, false, false}));
    for (const FCycleCase& Step : Steps)
    {
        if (Step.bBackward)
        {
            Module()->CycleAlignDirectionBackward();
        }
        else
        {
            Module()->CycleAlignDirectionForward();
        }
        EXPECT_EQ(Module()->GetCurrentAlignDirection(), Step.Expected);
        EXPECT_EQ(ActiveIndicators(), Step.Active) << int(Step.Expected);
    }
}

TEST_F(Arcwright_AlignDirections, EachSidesIndicatorStandsOnTheAnchorFacingItsSide)
{
    // Both values are relative to the anchor's root, with X along its depth and Y along its width.
    struct FIndicatorCase
    {
        FVector Location;
        double Yaw;
    };
    // In the order forward, right, backward, left; 80 % of the half depth (800) or half width (600).
    const FIndicatorCase Cases[] = {
        {FVector(320, 0, IndicatorHeight), 0.0},
        {FVector(0, 240, IndicatorHeight), 90.0},
        {FVector(-320, 0, IndicatorHeight), 180.0},
        {FVector(0, -240, IndicatorHeight), -90.0},
    };
    // Turns the hologram so that world and relative values differ; an indicator placed by world
    // axes would miss the expected values.
    Builder.Hologram->SetActorRotation(FRotator(0, 30, 0));
    Anchor();
    const AKSHologram* const AnchorHologram = FAlignModeHandlerTestAccess::Anchor(*Handler());
    // FindObject does not load anything, so this finds the plane just because the handler's
    // indicators already use it.
    const UStaticMesh* const Plane = FindObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Plane.Plane"));
    ASSERT_NE(Plane, nullptr);
    const TArray<UStaticMeshComponent*> Indicators = FAlignModeHandlerTestAccess::DirectionIndicators(*Handler());
    // The loop indexes Cases by indicator, so a different number must stop the test here.
    ASSERT_EQ(Indicators.Num(), int32(UE_ARRAY_COUNT(Cases)));
    for (int32 Index = 0; Index < Indicators.Num(); ++Index)
    {
        const UStaticMeshComponent* const Indicator = Indicators[Index];
        EXPECT_EQ(Indicator->GetFName(), FName(*FString::Printf(TEXT("AlignDirectionIndicator_%d"), Index)));
        EXPECT_EQ(Indicator->GetOwner(), AnchorHologram) << Index;
        // Attached to the anchor's root, the planes stay with the anchor while the live hologram
        // follows the aim.
        EXPECT_EQ(Indicator->GetAttachParent(), AnchorHologram->GetRootComponent()) << Index;
        EXPECT_TRUE(Indicator->IsRegistered()) << Index;
        EXPECT_EQ(Indicator->GetStaticMesh(), Plane) << Index;
        EXPECT_EQ(Indicator->GetCollisionEnabled(), ECollisionEnabled::NoCollision) << Index;
        EXPECT_TRUE(Indicator->GetRelativeScale3D().Equals(FVector(1.5, 2.0, 1.0), 1e-9)) << Index;
        // The depth of 800 gives 0.8 * 400 = 320 along X, and the width of 600 gives 0.8 * 300 =
        // 240 along Y.
        EXPECT_TRUE(Indicator->GetRelativeLocation().Equals(Cases[Index].Location, 1e-3)) << Index;
        // FRotator::Equals normalises the difference of the angles, so -90 and 270 degrees count
        // as the same yaw.
        EXPECT_TRUE(Indicator->GetRelativeRotation().Equals(FRotator(0, Cases[Index].Yaw, 0), 1e-3)) << Index;
    }

    // One more above the live hologram, in the active material.
    const UStaticMeshComponent* const Main = FAlignModeHandlerTestAccess::MainIndicator(*Handler());
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(Main->GetFName(), FName(TEXT("AlignMainHologramIndicator")));
    // This one belongs to the live hologram and not to the anchor, so it moves along with the
    // target.
    EXPECT_EQ(Main->GetOwner(), Builder.Hologram);
    EXPECT_EQ(Main->GetAttachParent(), Builder.Hologram->GetRootComponent());
    EXPECT_TRUE(Main->GetRelativeLocation().Equals(FVector(0, 0, IndicatorHeight), 1e-3));
    EXPECT_TRUE(Main->GetRelativeRotation().IsNearlyZero(1e-9));
    EXPECT_EQ(Main->GetMaterial(0), ActiveMaterial);
    EXPECT_EQ(Main->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
}

// A pillar's bridge can only go up or down; both indicators stand upright over its centre.
TEST_F(Arcwright_AlignDirections, APillarGetsUpAndDownIndicatorsStandingUpright)
{
    FActorSpawnParameters Carried;
    Carried.Owner = Builder.Character;
    Carried.Instigator = Builder.Character;
    AKSPillarHologram* const Pillar = World()->SpawnActor<AKSPillarHologram>(Carried);
    // The height of 400 has to agree with the mesh below and with the indicator height expected at
    // the end.
    Pillar->Size = FVector(100, 100, 400);
    Pillar->SetConstructionInstigator(Builder.Character);
    Pillar->SetRecipe(PillarRecipe());
    Pillar->AddBuildingMesh(MakeMesh(FVector(-50, -50, 0), FVector(50, 50, 400)), FTransform::Identity);
    // The handler takes the build state's hologram, so the swap must come before Anchor.
    // Builder.Hologram is not changed by it, which is why the checks below ask the handler.
    Builder.BuildState->SetHologram(Pillar);
    Anchor();

    EXPECT_EQ(FAlignModeHandlerTestAccess::ValidDirections(*Handler()), Bits({EZoop::Up, EZoop::Down}));
    EXPECT_EQ(Module()->GetCurrentAlignDirection(), EZoop::Up);
    const TArray<UStaticMeshComponent*> Indicators = FAlignModeHandlerTestAccess::DirectionIndicators(*Handler());
    ASSERT_EQ(Indicators.Num(), 2);
    // In the order up, down, matching the valid directions.
    const double Pitches[] = {-90.0, 90.0};
    for (int32 Index = 0; Index < 2; ++Index)
    {
        // Half the pillar's height and the lift make 200 + 15 = 215 for both planes; the pitch
        // alone tells them apart.
        EXPECT_TRUE(Indicators[Index]->GetRelativeLocation().Equals(FVector(0, 0, 400 / 2 + 15), 1e-3)) << Index;
        // Compares just the pitch, because at 90 degrees up or down yaw and roll turn about the
        // same axis and their split carries no meaning.
        EXPECT_NEAR(Indicators[Index]->GetRelativeRotation().Pitch, Pitches[Index], 1e-3) << Index;
    }
}
