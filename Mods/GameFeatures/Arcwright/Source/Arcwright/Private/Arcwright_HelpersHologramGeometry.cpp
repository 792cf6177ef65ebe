/*
 * Tells what kind of piece a hologram is and gathers the sizes, offsets and zoop directions that
 * the other helpers work with. GetHoloParams leads: it asks GetHologramType for the kind, lets
 * FillSizes read the sizes from the matching hologram class, and then adds the default directions
 * and the preview offset. The direction functions treat a mask as a set of bits, from which a
 * hologram's blocked bits can be taken away. The remaining functions read single facts from a
 * hologram and return a fixed fallback when it is null or of the wrong class.
 */
#include "Arcwright_Helpers.h"

#include "ArcwrightLog.h"
#include "Components/SceneComponent.h"
#include "Hologram/KSFoundationHologram.h"
#include "Hologram/KSPillarHologram.h"
#include "Hologram/KSRampHologram.h"
#include "Hologram/KSStairHologram.h"
#include "Hologram/KSWalkwayHologram.h"
#include "Hologram/KSWallHologram.h"

namespace
{
    // The masks overlap: 60 is the 48 of the pillars plus 12, which is two of the four bits in 15.
    // A wall thus shares the pillars' directions and half of the horizontal ones.
    constexpr uint8 HorizontalDirections = 15;
    constexpr uint8 PillarDirections = 48;
    constexpr uint8 WallDirections = 60;
    // The wall case of FillSizes takes width, height and elevation from the hologram, but the
    // depth from here.
    constexpr float WallDepth = 50.0f;

    uint8 DefaultDirectionsOf(EArcwrightHologramType HoloType)
    {
        switch (HoloType)
        {
        case EArcwrightHologramType::Pillar:
            return PillarDirections;
        case EArcwrightHologramType::Wall:
            return WallDirections;
        // Foundations, ramps, walkways and stairs end here, but so would None, so callers have to
        // rule out unknown kinds first.
        default:
            return HorizontalDirections;
        }
    }

    // The pieces' sizes as each kind's hologram keeps them; false when the hologram is not of the kind's class.
    bool FillSizes(AKSHologram* Hologram, EArcwrightHologramType HoloType, FArcwrightHoloParams& Params)
    {
        // Each case casts before it writes, so a false return leaves Params as it came in.
        switch (HoloType)
        {
        case EArcwrightHologramType::Foundation:
        case EArcwrightHologramType::Ramp: {
            // Serves ramps too, since a ramp hologram is also a foundation hologram.
            const AKSFoundationHologram* const Foundation = Cast<AKSFoundationHologram>(Hologram);
            if (Foundation == nullptr)
            {
                ARCWRIGHT_LOG(Error,
                              "THIS SHOULD NOT BE CALLED! Cannot get foundation hologram parameters: Cast failed.");
                return false;
            }
            Params.Width = Foundation->Width;
            Params.Depth = Foundation->Depth;
            Params.Height = Foundation->Height;
            Params.Elevation = Foundation->Elevation;
            Params.ISMLocalOffset = FVector(0, 0, -Params.Height / 2.0);
            return true;
        }
        case EArcwrightHologramType::Pillar: {
            const AKSPillarHologram* const Pillar = Cast<AKSPillarHologram>(Hologram);
            if (Pillar == nullptr)
            {
                ARCWRIGHT_LOG(Error, "Cannot get pillar hologram parameters: Cast failed.");
                return false;
            }
            Params.Width = float(Pillar->Size.X);
            Params.Depth = float(Pillar->Size.Y);
            Params.Height = float(Pillar->Size.Z);
            // The two offsets cancel out: a height of 400 gives -200 here and 200 in the base
            // offset. Change them together, or the sum is no longer zero.
            Params.ISMLocalOffset = FVector(0, 0, -Params.Height / 2.0);
            Params.ISMBaseOffset = FVector(0, 0, Params.Height / 2.0);
            return true;
        }
        case EArcwrightHologramType::Wall: {
            const AKSWallHologram* const Wall = Cast<AKSWallHologram>(Hologram);
            if (Wall == nullptr)
            {
                ARCWRIGHT_LOG(Error, "Cannot get wall hologram parameters: Cast failed.");
                return false;
            }
            Params.Width = Wall->Width;
            Params.Depth = WallDepth;
            Params.Height = Wall->Height;
            Params.Elevation = Wall->Elevation;
            Params.ISMLocalOffset = FVector(0, 0, -Params.Height / 2.0);
            Params.ISMBaseOffset = FVector(0, 0, Params.Height / 2.0);
            return true;
        }
        case EArcwrightHologramType::Walkway: {
            const AKSWalkwayHologram* const Walkway = Cast<AKSWalkwayHologram>(Hologram);
            if (Walkway == nullptr)
            {
                ARCWRIGHT_LOG(Error, "Cannot get walkway hologram parameters: Cast failed.");
                return false;
            }
            // A walkway keeps a single size, which stands for all three dimensions. Its offsets
            // run along X rather than Z: a size of 800 gives 400 and -400.
            Params.Width = Walkway->Size;
            Params.Depth = Walkway->Size;
            Params.Height = Walkway->Size;
            Params.Elevation = Walkway->Elevation;
            Params.ISMLocalOffset = FVector(Params.Width / 2.0, 0, 0);
            Params.ISMBaseOffset = FVector(-Params.Width / 2.0, 0, 0);
            return true;
        }
        case EArcwrightHologramType::Stair: {
            const AKSStairHologram* const Stair = Cast<AKSStairHologram>(Hologram);
            if (Stair == nullptr)
            {
                ARCWRIGHT_LOG(Error, "Cannot get stair hologram parameters: Cast failed.");
                return false;
            }
            Params.Width = Stair->Length;
            Params.Depth = Stair->Length;
            Params.Height = Stair->Height;
            // The rise of a stair is its full height, so a row of stairs climbs by Height with
            // each piece. Both offsets keep their defaults.
            Params.Elevation = Stair->Height;
            return true;
        }
        default:
            return false;
        }
    }

    // The Z of the preview instances against the hologram; stairs have none.
    bool GetISMOffsetZ(const FArcwrightHoloParams& Params, float& OutZ)
    {
        // Reads the kind and the height from Params, so both have to be filled in before the call.
        // A foundation of height 400 gets 200.
        switch (Params.HoloType)
        {
        case EArcwrightHologramType::Foundation:
        case EArcwrightHologramType::Ramp:
        case EArcwrightHologramType::Pillar:
            OutZ = Params.Height / 2.0f;
            return true;
        case EArcwrightHologramType::Wall:
        case EArcwrightHologramType::Walkway:
            OutZ = 0.0f;
            return true;
        default:
            return false;
        }
    }
}

EArcwrightHologramType Arcwright_Helpers::GetHologramType(const AKSHologram* Hologram)
{
    // Null gives None without a log entry, so this can be used to probe a hologram that may not
    // exist.
    if (Hologram == nullptr)
    {
        return EArcwrightHologramType::None;
    }
    // A ramp is also a foundation, so it is asked first.
    if (Hologram->IsA<AKSRampHologram>())
    {
        return EArcwrightHologramType::Ramp;
    }
    if (Hologram->IsA<AKSFoundationHologram>())
    {
        return EArcwrightHologramType::Foundation;
    }
    if (Hologram->IsA<AKSPillarHologram>())
    {
        return EArcwrightHologramType::Pillar;
    }
    if (Hologram->IsA<AKSWallHologram>())
    {
        return EArcwrightHologramType::Wall;
    }
    if (Hologram->IsA<AKSWalkwayHologram>())
    {
        return EArcwrightHologramType::Walkway;
    }
    if (Hologram->IsA<AKSStairHologram>())
    {
        return EArcwrightHologramType::Stair;
    }
    return EArcwrightHologramType::None;
}

FArcwrightHoloParams Arcwright_Helpers::GetHoloParams(AKSHologram* Hologram,
                                                      UArcwrightGameInstanceModule* GameInstanceModule)
{
    (void)GameInstanceModule;
    FArcwrightHoloParams Params;
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Cannot get hologram parameters: Hologram is null.");
        return Params;
    }
    const EArcwrightHologramType HoloType = GetHologramType(Hologram);
    // An unsupported hologram is not an error: the caller gets default parameters and can tell by
    // the kind.
    if (HoloType == EArcwrightHologramType::None)
    {
        return Params;
    }
    if (!FillSizes(Hologram, HoloType, Params))
    {
        // When the cast fails the caller still learns the kind, but sizes, offsets and directions
        // stay at their defaults.
        FArcwrightHoloParams TypeOnly;
        TypeOnly.HoloType = HoloType;
        return TypeOnly;
    }
    // Has to be set before GetISMOffsetZ runs, because that function switches on Params.HoloType
    // and not on the local variable.
    Params.HoloType = HoloType;
    Params.DefaultZoopDirections = HoloType == EArcwrightHologramType::Ramp
                                       ? GetDefaultZoopDirections(Hologram, HoloType)
                                       : DefaultDirectionsOf(HoloType);
    float OffsetZ = 0.0f;
    // For stairs this is false and HologramISMOffset keeps its default. Walls and walkways pass
    // with a Z of 0, so their offset is still computed.
    if (GetISMOffsetZ(Params, OffsetZ))
    {
        Params.HologramISMOffset = GetHologramISMOffset(Hologram, HoloType, OffsetZ);
    }
    return Params;
}

uint8 Arcwright_Helpers::GetDefaultZoopDirections(AKSHologram* Hologram, EArcwrightHologramType HoloType)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Cannot get allowed zoop directions for hologram: Hologram is null.");
        return 0;
    }
    // Relies on the enum listing the real kinds without a gap from Foundation to Stair. A kind
    // added outside that range gets no directions here until the test is widened.
    if (HoloType < EArcwrightHologramType::Foundation || HoloType > EArcwrightHologramType::Stair)
    {
        ARCWRIGHT_LOG(Error, "Cannot get allowed zoop directions for hologram: Unknown hologram type.");
        return 0;
    }
    // The hologram is only tested for null; the mask depends on the kind alone.
    return DefaultDirectionsOf(HoloType);
}

uint8 Arcwright_Helpers::GetRuntimeValidZoopDirections(AKSHologram* Hologram, uint8 StaticMask)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "GetRuntimeValidZoopDirections: Hologram is null, returning static mask.");
        return StaticMask;
    }
    const AKSBuildableHologram* const Buildable = Cast<AKSBuildableHologram>(Hologram);
    // Clears the blocked bits from the mask and never adds any: 15 with 4 blocked gives 11. The
    // complement is computed as an int, hence the cast back to uint8. Holograms that are not
    // buildables have no blocked bits and keep the mask whole.
    return Buildable != nullptr ? uint8(StaticMask & ~Buildable->BlockedZoopDirectionMask) : StaticMask;
}

void Arcwright_Helpers::CopyBlockedZoopDirectionMask(AKSHologram* Source, AKSHologram* Dest)
{
    if (Source == nullptr || Dest == nullptr)
    {
        ARCWRIGHT_LOG(Error, "CopyBlockedZoopDirectionMask: Source or Dest is null.");
        return;
    }
    const AKSBuildableHologram* const From = Cast<AKSBuildableHologram>(Source);
    AKSBuildableHologram* const To = Cast<AKSBuildableHologram>(Dest);
    // Replaces the target's mask rather than merging the two. If either hologram is not a
    // buildable, nothing is copied and nothing is logged.
    if (From != nullptr && To != nullptr)
    {
        To->BlockedZoopDirectionMask = From->BlockedZoopDirectionMask;
    }
}

FVector Arcwright_Helpers::GetZoopDirectionAsVector(EHologramZoopDirections Direction)
{
    // The vectors are unit length and in the piece's own axes; GetNextCurvedTransform turns them
    // into the world with the piece's rotation. A value that is not a single direction gives zero,
    // and with it a step of no length.
    switch (Direction)
    {
    case EHologramZoopDirections::Forward:
        return FVector(1, 0, 0);
    case EHologramZoopDirections::Backward:
        return FVector(-1, 0, 0);
    case EHologramZoopDirections::Left:
        return FVector(0, -1, 0);
    case EHologramZoopDirections::Right:
        return FVector(0, 1, 0);
    case EHologramZoopDirections::Up:
        return FVector(0, 0, 1);
    case EHologramZoopDirections::Down:
        return FVector(0, 0, -1);
    default:
        return FVector::ZeroVector;
    }
}

FPlane Arcwright_Helpers::GetPlaneForZoopDirection(EHologramZoopDirections Direction, const AKSHologram* Hologram)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        // This plane has a zero normal, so it is no real plane, and callers should not intersect
        // anything with it.
        return FPlane(0, 0, 0, 0);
    }
    const USceneComponent* const Root = Hologram->GetRootComponent();
    const bool bVertical = Direction == EHologramZoopDirections::Up || Direction == EHologramZoopDirections::Down;
    // The plane has to contain the row's direction, so a vertical row gets a normal that points
    // forward and any other row one that points up. Without a root component these world axes and
    // the origin are used.
    FVector Normal = bVertical ? FVector::ForwardVector : FVector::UpVector;
    FVector Location = FVector::ZeroVector;
    if (Root != nullptr)
    {
        Normal = bVertical ? Root->GetForwardVector() : Root->GetUpVector();
        Location = Root->GetComponentLocation();
    }
    // FPlane stores the distance along the normal: for normal (0, 0, 1) and location (100, 200,
    // 300) it is 300, so the plane passes through the hologram.
    return FPlane(Normal, FVector::DotProduct(Normal, Location));
}

FKSAttachmentPoint* Arcwright_Helpers::GetAttachmentPoint(AKSHologram* Hologram)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return nullptr;
    }
    const AKSBuildableHologram* const Buildable = Cast<AKSBuildableHologram>(Hologram);
    if (Buildable == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Failed to cast to AKSBuildableHologram.");
        return nullptr;
    }
    // Hands out the hologram's own pointer and not a copy, so it must not be deleted or kept
    // longer than the hologram's snap.
    return Buildable->SnappedAttachmentPoint;
}

bool Arcwright_Helpers::GetIsDisabled(AKSHologram* Hologram)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        // A missing hologram counts as disabled, so a caller that only tests the result does not
        // go on to use it.
        return true;
    }
    return Hologram->GetIsDisabled();
}

bool Arcwright_Helpers::GetNeedsValidFloor(AKSHologram* Hologram)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return false;
    }
    const AKSBuildableHologram* const Buildable = Cast<AKSBuildableHologram>(Hologram);
    if (Buildable == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Failed to cast to AKSBuildableHologram.");
        // False here also covers holograms that are not buildables, so it does not prove that a
        // floor is unnecessary.
        return false;
    }
    return Buildable->bNeedsValidFloor;
}

bool Arcwright_Helpers::IsSnappedVertically(AKSHologram* Hologram)
{
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return false;
    }
    // Only foundations, ramps among them, can answer this. For other kinds the result is false
    // with an error in the log, so check the kind first.
    const AKSFoundationHologram* const Foundation = Cast<AKSFoundationHologram>(Hologram);
    if (Foundation == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Failed to cast to AKSFoundationHologram.");
        return false;
    }
    return Foundation->IsSnappedVertically();
}
