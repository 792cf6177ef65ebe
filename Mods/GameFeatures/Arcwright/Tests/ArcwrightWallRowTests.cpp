// A wall row bent up or down, built by the Zoop sub-mode and measured where the walls stand: every joint keeps
// the edge it pivots on closed.

#include "ArcwrightRowHandlerTest.h"

#include "Arcwright_Helpers.h"
#include "Buildables/KSBuildable.h"
#include "Buildables/KSBuildableFoundation.h"
#include "Crafting/KSRecipe.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSWallHologram.h"
#include "Player/KSCharacterPlayer.h"
#include "UObject/Package.h"
#include "UObject/ScriptClass.h"

namespace
{
    constexpr double WallWidth = 800.0;
    constexpr double WallDepth = 50.0;
    constexpr double WallHeight = 400.0;
    constexpr int32 NumPieces = 4;

    UClass* WallRecipe()
    {
        static UClass* const Class = [] {
            UClass* const Recipe = CreateScriptClass(UKSRecipe::StaticClass(), FName(TEXT("Recipe_RowWall")),
                                                     CreatePackage(TEXT("/Game/ArcwrightWallRow")));
            UKSRecipe* const Defaults = CastChecked<UKSRecipe>(Recipe->GetDefaultObject());
            Defaults->Ingredients = {FItemAmount(FArcwrightTest::ItemClass(), FArcwrightGroupTest::ItemsPerPiece)};
            // The game has no wall building here; a foundation stands where it is built, which is all that counts.
            Defaults->BuildableClass = AKSBuildableFoundation::StaticClass();
            Defaults->HologramClass = AKSWallHologram::StaticClass();
            return Recipe;
        }();
        return Class;
    }
}

class Arcwright_WallRow : public FArcwrightRowHandlerTest
{
protected:
    // The builder holds a wall hologram at the origin, unturned, instead of the foundation.
    void HoldWall()
    {
        FArcwrightContent Content;
        Content.TargetHologramClasses = {AKSWallHologram::StaticClass()};
        StartWithBuilder(Content);
        Builder.Hologram->Destroy();
        FActorSpawnParameters Carried;
        Carried.Owner = Builder.Character;
        Carried.Instigator = Builder.Character;
        AKSWallHologram* const Wall = World()->SpawnActor<AKSWallHologram>(Carried);
        Wall->Width = float(WallWidth);
        Wall->Height = float(WallHeight);
        Wall->SetConstructionInstigator(Builder.Character);
        Wall->SetRecipe(WallRecipe());
        Wall->AddBuildingMesh(MakeMesh(), FTransform::Identity);
        Builder.BuildState->SetHologram(Wall);
        Builder.BuildState->SetActiveRecipe(WallRecipe());
        Builder.Hologram = Wall;
    }

    // From the side, square onto the plane the row bends in, so that the aim meets it where the point is.
    void AimSideways(const FVector& Point, const FVector& Across)
    {
        FHitResult Hit;
        Hit.TraceStart = Point + 1000.0 * Across;
        Hit.TraceEnd = Point - 1000.0 * Across;
        Hit.Location = Point;
        Builder.BuildGun->SetHitResult(Hit);
    }

    // The hologram and the pieces beyond it as they were built, in row order.
    TArray<FTransform> BuildRow(EHologramZoopDirections Direction, float Angle)
    {
        HoldWall();
        Module()->CurveParams.RotationAngle = Angle;
        Module()->CurveParams.BendAxis = ECurveBendAxis::Vertical;
        Module()->CurveParams.ForcedZoopDirection = Direction;
        StartHandler(EArcformModeSubType::Zoop);
        Click();
        const FVector Travel = Arcwright_Helpers::GetZoopDirectionAsVector(Direction);
        // The first aim, from above and a little ahead, picks the direction.
        AimAt(600.0 * Travel + FVector(1, 1, 0));
        TickOnce();

        FArcwrightHoloParams Params = Arcwright_Helpers::GetHoloParams(Builder.Hologram, nullptr);
        FTransform Last = FTransform::Identity;
        for (int32 Piece = 0; Piece < NumPieces; ++Piece)
        {
            Last = Arcwright_Helpers::GetNextCurvedTransform(Last, Params, Direction, Angle, ECurveBendAxis::Vertical);
        }
        const FVector Across = FMath::Abs(Travel.X) > 0.5 ? FVector(0, 1, 0) : FVector(1, 0, 0);
        AimSideways(Last.GetTranslation(), Across);
        TickOnce();
        EXPECT_EQ(NumPreviewInstances(), NumPieces);
        Click();

        TArray<FTransform> Row;
        for (const AKSBuildable* const Building : Builder.BuildState->GetConstructedBuildings())
        {
            Row.Add(Building->GetActorTransform());
        }
        return Row;
    }
};

// A row bending up pivots on the top edge of each joint, bending down on the bottom edge; the other edge opens by
// twice the height times the sine of half the angle.
TEST_F(Arcwright_WallRow, EveryJointOfAVerticallyBentRowSharesItsPivotEdge)
{
    struct FDirectionCase
    {
        EHologramZoopDirections Direction;
        // The turn of the row's far end upwards for a positive angle: forward and left rows rise.
        double UpSign;
    };
    const FDirectionCase Directions[] = {
        {EHologramZoopDirections::Forward, 1.0},
        {EHologramZoopDirections::Backward, -1.0},
        {EHologramZoopDirections::Left, 1.0},
        {EHologramZoopDirections::Right, -1.0},
    };
    for (const FDirectionCase& Case : Directions)
    {
        for (const float Angle : {20.0f, -20.0f, 7.5f, -45.0f})
        {
            const FVector Travel = Arcwright_Helpers::GetZoopDirectionAsVector(Case.Direction);
            const double HalfLength = (FMath::Abs(Travel.X) > 0.5 ? WallDepth : WallWidth) / 2.0;
            const bool bRises = Case.UpSign * Angle >= 0.0;
            const double PivotZ = bRises ? WallHeight : 0.0;
            const double OtherZ = bRises ? 0.0 : WallHeight;
            const double Opening = 2.0 * WallHeight * FMath::Sin(FMath::DegreesToRadians(FMath::Abs(Angle)) / 2.0);
            const std::string Label =
                "direction " + std::to_string(int32(Case.Direction)) + ", angle " + std::to_string(Angle);

            const TArray<FTransform> Row = BuildRow(Case.Direction, Angle);
            ASSERT_EQ(Row.Num(), NumPieces + 1) << Label;
            for (int32 Joint = 0; Joint < NumPieces; ++Joint)
            {
                const FTransform& Near = Row[Joint];
                const FTransform& Far = Row[Joint + 1];
                // The middle of the near wall's end edge against the middle of the far wall's start edge.
                const auto Gap = [&](double Z) {
                    const FVector End = Near.TransformPosition(HalfLength * Travel + FVector(0, 0, Z));
                    const FVector Start = Far.TransformPosition(-HalfLength * Travel + FVector(0, 0, Z));
                    return FVector::Dist(End, Start);
                };
                EXPECT_LE(Gap(PivotZ), 0.05) << Label << ", joint " << Joint;
                EXPECT_NEAR(Gap(OtherZ), Opening, 0.05) << Label << ", joint " << Joint;
            }
        }
    }
}
