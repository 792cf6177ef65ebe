#include "CircleModeHandler.h"

#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightHandlerLinks.h"
#include "ArcwrightLog.h"
#include "Arcwright_Helpers.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/SceneComponent.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSHologram.h"
#include "Math/RotationMatrix.h"

namespace
{
    // More sides would not fit one frame when the ring is laid out, shown and built; pieces 800 wide then stand
    // some 65,000 units from the hologram. Even, as a ring's count must be.
    constexpr int32 MaxRingSides = 512;
}

void UCircleModeHandler::Initialise(AKSBuildGun* InBuildGun, UArcwrightGameInstanceModule* InGameInstanceModule)
{
    // Initialised again, the handler first gives up the ring it showed on the hologram it held.
    if (GameInstanceModule != nullptr)
    {
        OnCancel_Implementation();
    }
    CachedISM = nullptr;
    const FArcwrightHandlerLinks Links{.BuildGun = BuildGun,
                                       .GameInstanceModule = GameInstanceModule,
                                       .CachedHologram = CachedHologram,
                                       .HoloParams = HoloParams,
                                       .PlayerInventory = PlayerInventory,
                                       .CurveParamsPtr = &CurveParamsPtr,
                                       .LastCurveParams = &LastCurveParams};
    bLinksCached = ArcwrightHandlerLinks::Cache(Links, InBuildGun, InGameInstanceModule);
    if (!bLinksCached)
    {
        return;
    }
    UpdateCircleTransforms();
    GameInstanceModule->StartModeTickTimer();
}

void UCircleModeHandler::OnTick_Implementation(float DeltaTime)
{
    (void)DeltaTime;
    if (!IsInitialised())
    {
        return;
    }
    // Only the side count shapes the ring.
    if (CurveParamsPtr->NumCircleSides != LastCurveParams.NumCircleSides)
    {
        // Stored before the redraw, so a side count that is refused is reported once and not on
        // each tick.
        LastCurveParams = *CurveParamsPtr;
        UpdateCircleTransforms();
    }
    // Shows the hologram valid or invalid as the player can pay for the group.
    Arcwright_Helpers::CanAfford(CachedHologram, PlayerInventory, BuildGun);
}

void UCircleModeHandler::OnCancel_Implementation()
{
    // Runs before the module check, so the ring is cleared even when there is no module to stop
    // the timer on.
    Cleanup();
    if (ARCWRIGHT_IS_NULL(GameInstanceModule))
    {
        return;
    }
    GameInstanceModule->StopModeTickTimer();
}

UInstancedStaticMeshComponent* UCircleModeHandler::GetCachedISM_Implementation()
{
    return CachedISM;
}

// Refuses an odd count or one below 4, and then leaves OutTransforms as it was.
bool UCircleModeHandler::CalculateCircleTransforms(TArray<FTransform>& OutTransforms, FVector Center, float Width,
                                                   int32 NumSides)
{
    if (NumSides % 2 != 0 || NumSides < 4)
    {
        return false;
    }
    OutTransforms.Empty(NumSides);

    // Each side of the polygon is one piece wide.
    const float Radius = (0.5f / FMath::Sin(UE_PI / float(NumSides))) * Width;
    TArray<FVector> Vertices;
    Vertices.Reserve(NumSides);
    for (int32 Index = 0; Index < NumSides; ++Index)
    {
        // Corners sit at odd multiples of half a side's angle, so the middles of the sides fall on
        // whole multiples: with 8 sides, corners at 22.5 and 67.5 degrees put the first piece at
        // 45.
        const float Theta = float(2 * Index + 1) * UE_PI / float(NumSides);
        Vertices.Add(FVector(float(Center.X + Radius * FMath::Cos(Theta)),
                             float(Center.Y + Radius * FMath::Sin(Theta)), float(Center.Z)));
    }

    for (int32 Index = 0; Index < NumSides; ++Index)
    {
        const FVector Middle = (Vertices[Index] + Vertices[(Index + 1) % NumSides]) / 2.0;
        const FVector Inwards = (Center - Middle).GetSafeNormal();
        // Half a width inwards puts the piece's outer edge on the side. With 8 sides of width 800,
        // the side is about 966 from the centre and the piece about 566.
        const FVector Piece = Middle + Inwards * (Width * 0.5);
        // Four sides put every piece on the centre, where only the side it stands for tells outwards.
        FVector Facing = (Piece - Center).GetSafeNormal();
        if (Facing.IsZero())
        {
            Facing = -Inwards;
        }
        OutTransforms.Add(FTransform(FRotationMatrix::MakeFromX(Facing).ToQuat(), Piece, FVector::OneVector));
    }
    return true;
}

void UCircleModeHandler::UpdateCircleTransforms()
{
    TArray<FTransform> RingTransforms;
    if (!CalculateCircleTransforms(RingTransforms, FVector::ZeroVector, HoloParams.Width, GetNumRingSides()))
    {
        ARCWRIGHT_LOG(Error, "Failed to calculate circle transforms.");
        return;
    }
    if (CachedISM != nullptr)
    {
        CachedISM->ClearInstances();
    }
    else
    {
        CachedISM = Arcwright_Helpers::GetISMFromHolo(CachedHologram);
    }
    // Laid out in the hologram's own frame, on the hologram's own mesh: the ring moves with the hologram.
    const USceneComponent* const Root = CachedHologram->GetRootComponent();
    const FTransform HologramTransform = Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
    for (const FTransform& RingTransform : RingTransforms)
    {
        if (CachedISM == nullptr)
        {
            ARCWRIGHT_LOG(Error, "CachedISM is null. Cannot add instances.");
            return;
        }
        CachedISM->AddInstance(
            Arcwright_Helpers::MakeISMTransform(RingTransform, HologramTransform, HoloParams, CircleDirection), true);
    }
}

int32 UCircleModeHandler::GetNumRingSides()
{
    const int32 Live = CurveParamsPtr->NumCircleSides;
    // An odd count stays as it is, for the ring to refuse.
    if (Live <= MaxRingSides || Live % 2 != 0)
    {
        RingSidesBoundLoggedFor = 0;
        return Live;
    }
    if (Live != RingSidesBoundLoggedFor)
    {
        ARCWRIGHT_LOG(Warning, "NumCircleSides %d is more than the %d sides a ring is laid out with", Live,
                      MaxRingSides);
        RingSidesBoundLoggedFor = Live;
    }
    return MaxRingSides;
}

void UCircleModeHandler::Cleanup()
{
    // A hologram that is gone took its ring with it; children stand only while a click builds the group.
    if (IsValid(CachedISM))
    {
        CachedISM->ClearInstances();
    }
    if (IsValid(CachedHologram))
    {
        Arcwright_Helpers::CleanupHologram(CachedHologram, false);
    }
}

bool UCircleModeHandler::IsInitialised() const
{
    return bLinksCached && IsValid(BuildGun) && IsValid(CachedHologram);
}
