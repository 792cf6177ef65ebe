/*
 * Checks how a hologram is turned into the values that rows of pieces are built from: its kind,
 * piece sizes, mesh offsets, allowed directions, planes and state flags. Each test spawns
 * holograms into a started game, sets their fields directly and compares what the helpers return.
 * Errors pile up in one log during a test, so valid calls are checked for silence first, and
 * failing calls are then matched against the complete list of messages in call order. Direction
 * masks use one bit per direction, and the same bits recur throughout.
 */
#include "ArcwrightHoloParamsTest.h"
#include "ArcwrightTestSession.h"
#include "Arcwright_Helpers.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Hologram/KSFoundationHologram.h"
#include "Hologram/KSPillarHologram.h"
#include "Hologram/KSRampHologram.h"
#include "Hologram/KSStairHologram.h"
#include "Hologram/KSWalkwayHologram.h"
#include "Hologram/KSWallHologram.h"

class Arcwright_Geometry : public FArcwrightTest
{
protected:
    void SetUp() override
    {
        FArcwrightTest::SetUp();
        // The tests spawn their holograms into the world, so the game is started before any of
        // them runs.
        StartGame();
    }

    // A preview mesh whose bounds are centred on (0, 200) across.
    template <class T>
    T* SpawnWithMesh(TFunction<void(T&)> Size)
    {
        T* const Hologram = World()->SpawnActor<T>();
        // Size sets the fields of the concrete class, which is why it takes T and not a base
        // hologram.
        Size(*Hologram);
        UStaticMesh* const Mesh = NewObject<UStaticMesh>();
        // The centre is (0, 200, 50). The 200 comes back in the expected mesh offsets of every
        // kind but the stair. The centre's height doesn't: the ramp expects 100 and the wall 0
        // from this same box.
        Mesh->SetBounds(FBoxSphereBounds(FBox(FVector(-400, -200, 0), FVector(400, 600, 100))));
        Hologram->AddBuildingMesh(Mesh, FTransform::Identity);
        return Hologram;
    }
};

TEST_F(Arcwright_Geometry, EachHologramClassIsItsKindAndARampIsNeverAFoundation)
{
    struct FCase
    {
        UClass* Class;
        EArcwrightHologramType Expected;
    };
    // The two general classes at the end have no kind of their own and give None, without an
    // error.
    const FCase Cases[] = {
        {AKSRampHologram::StaticClass(), EArcwrightHologramType::Ramp},
        {AKSFoundationHologram::StaticClass(), EArcwrightHologramType::Foundation},
        {AKSPillarHologram::StaticClass(), EArcwrightHologramType::Pillar},
        {AKSWallHologram::StaticClass(), EArcwrightHologramType::Wall},
        {AKSWalkwayHologram::StaticClass(), EArcwrightHologramType::Walkway},
        {AKSStairHologram::StaticClass(), EArcwrightHologramType::Stair},
        {AKSBuildableHologram::StaticClass(), EArcwrightHologramType::None},
        {AKSHologram::StaticClass(), EArcwrightHologramType::None},
    };
    for (const FCase& Case : Cases)
    {
        AKSHologram* const Hologram = World()->SpawnActor<AKSHologram>(Case.Class);
        EXPECT_EQ(Arcwright_Helpers::GetHologramType(Hologram), Case.Expected) << Case.Class->GetName().ToUtf8();
    }
    // Null is an ordinary None here and logs nothing, unlike in GetHoloParams, which reports it.
    EXPECT_EQ(Arcwright_Helpers::GetHologramType(nullptr), EArcwrightHologramType::None);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

TEST_F(Arcwright_Geometry, EachKindReadsItsPieceSizesAndOffsets)
{
    // Expected carries the kind and the sizes; the three offsets are listed apart and compared
    // with the ISM fields of the result.
    struct FCase
    {
        AKSHologram* Hologram;
        FArcwrightHoloParams Expected;
        FVector LocalOffset;
        FVector BaseOffset;
        FVector ISMOffset;
    };
    const FCase Cases[] = {
        {SpawnWithMesh<AKSFoundationHologram>([](AKSFoundationHologram& H) {
             // The offsets come from half the height: 100 / 2 gives -50 for the local offset and
             // +50 for the mesh offset.
             H.Width = 800;
             H.Depth = 600;
             H.Height = 100;
             H.Elevation = 0;
         }),
         MakeHoloParams(EArcwrightHologramType::Foundation, 800, 600, 100), FVector(0, 0, -50), FVector::ZeroVector,
         FVector(0, 200, 50)},
        {SpawnWithMesh<AKSRampHologram>([](AKSRampHologram& H) {
             // Height 200 gives offsets of -100 and +100. The elevation is passed on as a size but
             // doesn't shift them.
             H.Width = 800;
             H.Depth = 800;
             H.Height = 200;
             H.Elevation = 100;
         }),
         MakeHoloParams(EArcwrightHologramType::Ramp, 800, 800, 200, 100), FVector(0, 0, -100), FVector::ZeroVector,
         FVector(0, 200, 100)},
        {SpawnWithMesh<AKSPillarHologram>([](AKSPillarHologram& H) { H.Size = FVector(100, 120, 400); }),
         MakeHoloParams(EArcwrightHologramType::Pillar, 100, 120, 400), FVector(0, 0, -200), FVector(0, 0, 200),
         FVector(0, 200, 200)},
        // A wall's depth is fixed, whatever the wall.
        {SpawnWithMesh<AKSWallHologram>([](AKSWallHologram& H) {
             // The wall sets no depth, and 50 is expected all the same. Half the height, 200,
             // appears in the local and base offsets with opposite signs, so the two cancel out,
             // while the mesh offset stays at height 0.
             H.Width = 800;
             H.Height = 400;
             H.Elevation = 50;
         }),
         MakeHoloParams(EArcwrightHologramType::Wall, 800, 50, 400, 50), FVector(0, 0, -200), FVector(0, 0, 200),
         FVector(0, 200, 0)},
        {SpawnWithMesh<AKSWalkwayHologram>([](AKSWalkwayHologram& H) {
             // The single Size fills width, depth and height alike. Its half, 200, is applied
             // along X instead of Z, again with opposite signs in the local and base offsets.
             H.Size = 400;
             H.Elevation = 100;
         }),
         MakeHoloParams(EArcwrightHologramType::Walkway, 400, 400, 400, 100), FVector(200, 0, 0), FVector(-200, 0, 0),
         FVector(0, 200, 0)},
        // A stair is as wide as it runs and climbs its rise per piece; it has no offsets, mesh or not.
        {SpawnWithMesh<AKSStairHologram>([](AKSStairHologram& H) {
             // The 300 appears nowhere in the expected values: Length 400 supplies both width and
             // depth, and Height 250 both height and elevation.
             H.Width = 300;
             H.Height = 250;
             H.Length = 400;
         }),
         MakeHoloParams(EArcwrightHologramType::Stair, 400, 400, 250, 250), FVector::ZeroVector, FVector::ZeroVector,
         FVector::ZeroVector},
    };
    // Bits are 1 forward, 2 backward, 4 left, 8 right, 16 up and 32 down. So 15 is the four level
    // directions, 48 = 16 + 32 is up and down, and 60 = 4 + 8 + 16 + 32 is a wall's sideways and
    // vertical ones. Entries pair with Cases by index, so a new case needs its mask at the same
    // place, or the loop reads past the end of this array.
    const uint8 Directions[] = {15, 15, 48, 60, 15, 15};
    for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Cases)); ++Index)
    {
        const FCase& Case = Cases[Index];
        const FArcwrightHoloParams Params = Arcwright_Helpers::GetHoloParams(Case.Hologram, nullptr);
        const std::string Label = Case.Hologram->GetClass()->GetName().ToUtf8();
        EXPECT_EQ(Params.HoloType, Case.Expected.HoloType) << Label;
        EXPECT_EQ(Params.Width, Case.Expected.Width) << Label;
        EXPECT_EQ(Params.Depth, Case.Expected.Depth) << Label;
        EXPECT_EQ(Params.Height, Case.Expected.Height) << Label;
        EXPECT_EQ(Params.Elevation, Case.Expected.Elevation) << Label;
        EXPECT_EQ(Params.DefaultZoopDirections, Directions[Index]) << Label;
        EXPECT_EQ(Params.ISMLocalOffset, Case.LocalOffset) << Label;
        EXPECT_EQ(Params.ISMBaseOffset, Case.BaseOffset) << Label;
        EXPECT_EQ(Params.HologramISMOffset, Case.ISMOffset) << Label;
    }
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // A hologram of no known kind gives empty parameters in silence; a null one gives None as
    // well, but with an error. The log is checked between the two calls to tell them apart.
    const FArcwrightHoloParams None = Arcwright_Helpers::GetHoloParams(World()->SpawnActor<AKSHologram>(), nullptr);
    EXPECT_EQ(None.HoloType, EArcwrightHologramType::None);
    EXPECT_EQ(None.Width, 0.0f);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
    EXPECT_EQ(Arcwright_Helpers::GetHoloParams(nullptr, nullptr).HoloType, EArcwrightHologramType::None);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>{TEXT("Cannot get hologram parameters: Hologram is null.")});
}

TEST_F(Arcwright_Geometry, TheDirectionsARowMayTake)
{
    // One foundation serves for all the types below: the mask follows from the type argument, not
    // from the class of the hologram passed with it.
    AKSFoundationHologram* const Foundation = World()->SpawnActor<AKSFoundationHologram>();
    const EArcwrightHologramType Types[] = {EArcwrightHologramType::Foundation, EArcwrightHologramType::Ramp,
                                            EArcwrightHologramType::Pillar,     EArcwrightHologramType::Wall,
                                            EArcwrightHologramType::Walkway,    EArcwrightHologramType::Stair};
    const uint8 Masks[] = {15, 15, 48, 60, 15, 15};
    // The bound is written out, so it has to change together with Types and Masks.
    for (int32 Index = 0; Index < 6; ++Index)
    {
        EXPECT_EQ(Arcwright_Helpers::GetDefaultZoopDirections(Foundation, Types[Index]), Masks[Index]) << Index;
    }
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
    // None and a value that is none of the six types both give an empty mask and the same error.
    EXPECT_EQ(Arcwright_Helpers::GetDefaultZoopDirections(Foundation, EArcwrightHologramType::None), 0);
    EXPECT_EQ(Arcwright_Helpers::GetDefaultZoopDirections(Foundation, EArcwrightHologramType(7)), 0);
    // The null check wins over the type, since Wall would otherwise give 60.
    EXPECT_EQ(Arcwright_Helpers::GetDefaultZoopDirections(nullptr, EArcwrightHologramType::Wall), 0);
    const FString Unknown = TEXT("Cannot get allowed zoop directions for hologram: Unknown hologram type.");
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>(
                  {Unknown, Unknown, TEXT("Cannot get allowed zoop directions for hologram: Hologram is null.")}));

    struct FBlockedCase
    {
        uint8 Blocked;
        uint8 Static;
        uint8 Expected;
    };
    // The result is the static mask with the blocked bits removed: 15 without 4 is 11, and 60
    // without 48 is 12. Blocking everything leaves 0.
    const FBlockedCase Blocked[] = {{15, 15, 0}, {4, 15, 11}, {0, 60, 60}, {48, 60, 12}};
    for (const FBlockedCase& Case : Blocked)
    {
        Foundation->BlockedZoopDirectionMask = Case.Blocked;
        EXPECT_EQ(Arcwright_Helpers::GetRuntimeValidZoopDirections(Foundation, Case.Static), Case.Expected);
    }
    // Only a building's hologram knows blocked directions.
    EXPECT_EQ(Arcwright_Helpers::GetRuntimeValidZoopDirections(World()->SpawnActor<AKSHologram>(), 15), 15);
    Log.Clear();
    // Null takes nothing away, so the caller gets its static mask back unchanged, along with an
    // error.
    EXPECT_EQ(Arcwright_Helpers::GetRuntimeValidZoopDirections(nullptr, 15), 15);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>{TEXT("GetRuntimeValidZoopDirections: Hologram is null, returning static mask.")});

    // Source and destination may be of different classes, here a foundation and a wall; 9 is
    // forward plus right.
    AKSWallHologram* const Anchor = World()->SpawnActor<AKSWallHologram>();
    Foundation->BlockedZoopDirectionMask = 9;
    Arcwright_Helpers::CopyBlockedZoopDirectionMask(Foundation, Anchor);
    EXPECT_EQ(Anchor->BlockedZoopDirectionMask, 9);
    // A plain hologram has no mask to give, and the anchor keeps its 9 instead of being reset to
    // 0.
    Arcwright_Helpers::CopyBlockedZoopDirectionMask(World()->SpawnActor<AKSHologram>(), Anchor);
    EXPECT_EQ(Anchor->BlockedZoopDirectionMask, 9);
    // Drops what the earlier calls logged, so the list below holds the message for the null
    // destination alone.
    Log.Clear();
    Arcwright_Helpers::CopyBlockedZoopDirectionMask(Foundation, nullptr);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>{TEXT("CopyBlockedZoopDirectionMask: Source or Dest is null.")});
}

TEST_F(Arcwright_Geometry, DirectionVectorsDiagonalsAndPlanes)
{
    struct FVectorCase
    {
        uint8 Bits;
        FVector Expected;
    };
    // Exactly one known bit gives a unit vector. No bit, two bits (3 is forward plus backward) and
    // an unknown bit (64) all give zero, so a mask can't be passed here as a direction.
    const FVectorCase Vectors[] = {{1, FVector(1, 0, 0)},    {2, FVector(-1, 0, 0)},   {4, FVector(0, -1, 0)},
                                   {8, FVector(0, 1, 0)},    {16, FVector(0, 0, 1)},   {32, FVector(0, 0, -1)},
                                   {0, FVector::ZeroVector}, {3, FVector::ZeroVector}, {64, FVector::ZeroVector}};
    for (const FVectorCase& Case : Vectors)
    {
        EXPECT_EQ(Arcwright_Helpers::GetZoopDirectionAsVector(EHologramZoopDirections(Case.Bits)), Case.Expected)
            << int32(Case.Bits);
    }

    // A piece 800 across, 600 along and 100 high: atan2 of (800, 600), (600, 800) and (800, 100).
    const FArcwrightHoloParams Params = MakeHoloParams(EArcwrightHologramType::Foundation, 800, 600, 100);
    struct FAngleCase
    {
        EHologramZoopDirections Direction;
        float Expected;
    };
    // Angles are in radians. Forward and backward use width over depth, left and right depth over
    // width, and both remaining entries, None included, width over height. The 0.9272952 is the
    // 53.13 degrees that the curved forward step adds to half its turn.
    const FAngleCase Angles[] = {
        {EHologramZoopDirections::Forward, 0.9272952f}, {EHologramZoopDirections::Backward, 0.9272952f},
        {EHologramZoopDirections::Left, 0.6435011f},    {EHologramZoopDirections::Right, 0.6435011f},
        {EHologramZoopDirections::Up, 1.4464413f},      {EHologramZoopDirections::None, 1.4464413f}};
    for (const FAngleCase& Case : Angles)
    {
        EXPECT_NEAR(Arcwright_Helpers::GetDiagonalAngle(Params, Case.Direction), Case.Expected, 1e-6)
            << int32(Case.Direction);
    }

    // Turned a quarter left, the hologram faces +Y; its plane for an up row stands across that, any other lies flat.
    AKSHologram* const Hologram = World()->SpawnActor<AKSHologram>(FVector(100, 200, 300), FRotator(0, 90, 0));
    // W is the plane's distance from the origin along its normal: with normal +Y through (100,
    // 200, 300) it is 200, and for the flat plane with normal +Z it is 300.
    const FPlane Upright = Arcwright_Helpers::GetPlaneForZoopDirection(EHologramZoopDirections::Up, Hologram);
    EXPECT_TRUE(Upright.GetNormal().Equals(FVector(0, 1, 0), 1e-9));
    EXPECT_NEAR(Upright.W, 200.0, 1e-9);
    const FPlane Flat = Arcwright_Helpers::GetPlaneForZoopDirection(EHologramZoopDirections::Right, Hologram);
    EXPECT_TRUE(Flat.GetNormal().Equals(FVector(0, 0, 1), 1e-9));
    EXPECT_NEAR(Flat.W, 300.0, 1e-9);
    // The zero normal marks a result that describes no plane, so callers can tell it from a real
    // one.
    const FPlane None = Arcwright_Helpers::GetPlaneForZoopDirection(EHologramZoopDirections::Up, nullptr);
    EXPECT_EQ(None.GetNormal(), FVector::ZeroVector);
    EXPECT_EQ(None.W, 0.0);
    // The list covers the whole test, so the unusable direction bits and the None direction above
    // must have passed without an error.
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("Hologram is null.")});
}

TEST_F(Arcwright_Geometry, TheHologramsFlagsNameTheirMissingLink)
{
    AKSFoundationHologram* const Foundation = World()->SpawnActor<AKSFoundationHologram>();
    AKSWallHologram* const Wall = World()->SpawnActor<AKSWallHologram>();
    AKSHologram* const Plain = World()->SpawnActor<AKSHologram>();
    // Both points are added before the address of one is taken, because growing the array can move
    // its elements and leave the pointer dangling.
    Foundation->AttachmentPoints.AddDefaulted(2);
    // The second point is used so that returning simply the first one would fail.
    Foundation->SnappedAttachmentPoint = &Foundation->AttachmentPoints[1];
    Foundation->bNeedsValidFloor = false;
    Foundation->SetSnappedVertically(true);
    Foundation->SetDisabled(true);
    EXPECT_EQ(Arcwright_Helpers::GetAttachmentPoint(Foundation), &Foundation->AttachmentPoints[1]);
    // A wall with nothing snapped gives null as a normal answer, without an error. The plain
    // hologram further down also gives null, but there the cast fails and is logged.
    EXPECT_EQ(Arcwright_Helpers::GetAttachmentPoint(Wall), nullptr);
    EXPECT_FALSE(Arcwright_Helpers::GetNeedsValidFloor(Foundation));
    // The wall's flag was never set, so true is its default; the foundation had to be switched to
    // false to show that the value is read.
    EXPECT_TRUE(Arcwright_Helpers::GetNeedsValidFloor(Wall));
    EXPECT_TRUE(Arcwright_Helpers::IsSnappedVertically(Foundation));
    EXPECT_TRUE(Arcwright_Helpers::GetIsDisabled(Foundation));
    // The disabled flag can be read from any hologram, so the plain one gives an answer and no
    // cast error.
    EXPECT_FALSE(Arcwright_Helpers::GetIsDisabled(Plain));
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    const FString Null = TEXT("Hologram is null.");
    const FString NotBuildable = TEXT("Failed to cast to AKSBuildableHologram.");
    // Seven failing calls follow, each adding one message, so their order has to match the list at
    // the end.
    EXPECT_EQ(Arcwright_Helpers::GetAttachmentPoint(nullptr), nullptr);
    EXPECT_EQ(Arcwright_Helpers::GetAttachmentPoint(Plain), nullptr);
    EXPECT_FALSE(Arcwright_Helpers::GetNeedsValidFloor(nullptr));
    // False is also the proper answer for the foundation above, so only the log distinguishes a
    // failed lookup from a hologram that needs no floor.
    EXPECT_FALSE(Arcwright_Helpers::GetNeedsValidFloor(Plain));
    EXPECT_FALSE(Arcwright_Helpers::IsSnappedVertically(nullptr));
    // Vertical snapping is read from foundations only; a wall is buildable but still fails this
    // narrower cast.
    EXPECT_FALSE(Arcwright_Helpers::IsSnappedVertically(Wall));
    // A missing hologram counts as disabled, whereas the other flags fall back to false.
    EXPECT_TRUE(Arcwright_Helpers::GetIsDisabled(nullptr));
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>({Null, NotBuildable, Null, NotBuildable, Null,
                               TEXT("Failed to cast to AKSFoundationHologram."), Null}));
}
