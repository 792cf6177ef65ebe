/*
 * Decides which side of the anchor the bridge leaves from and shows the choice with flat markers.
 * BuildValidDirectionsArray lists the open sides and picks the first choice, and cycling then
 * steps through that list. CreateDirectionIndicator has to run after the list is built, because
 * DirectionIndicators and ValidDirections are matched by index. A change of direction also drops
 * the cached bridge, so that the next preview update computes it from the new side.
 */
#include "AlignModeHandler.h"

#include "ArcwrightLog.h"
#include "Arcwright_Helpers.h"
#include "Components/StaticMeshComponent.h"
#include "Hologram/KSHologram.h"
#include "Materials/MaterialInterface.h"

#include <cmath>

namespace
{
    // The order in which the anchor's sides are listed and cycled.
    const EHologramZoopDirections DirectionOrder[] = {
        EHologramZoopDirections::Forward,  EHologramZoopDirections::Right, EHologramZoopDirections::Backward,
        EHologramZoopDirections::Left,     EHologramZoopDirections::Up,    EHologramZoopDirections::Down,
    };
    const FVector IndicatorScale(1.5, 2.0, 1.0);
    // Above the top of the piece, so the indicator is not hidden inside it.
    constexpr float IndicatorLift = 15.0f;
    // A side's indicator stands this share of the way from the centre to that side.
    constexpr double IndicatorReach = 0.8;

    bool HasDirection(uint8 Mask, EHologramZoopDirections Direction)
    {
        return (Mask & uint8(Direction)) != 0;
    }

    // Anything that is not exactly one of the six sides gives None.
    EHologramZoopDirections Opposite(EHologramZoopDirections Direction)
    {
        switch (Direction)
        {
        case EHologramZoopDirections::Forward:
            return EHologramZoopDirections::Backward;
        case EHologramZoopDirections::Backward:
            return EHologramZoopDirections::Forward;
        case EHologramZoopDirections::Left:
            return EHologramZoopDirections::Right;
        case EHologramZoopDirections::Right:
            return EHologramZoopDirections::Left;
        case EHologramZoopDirections::Up:
            return EHologramZoopDirections::Down;
        case EHologramZoopDirections::Down:
            return EHologramZoopDirections::Up;
        default:
            return EHologramZoopDirections::None;
        }
    }
}

void UAlignModeHandler::BuildValidDirectionsArray()
{
    ValidDirections.Reset();
    const uint8 StaticMask = HoloParams.DefaultZoopDirections;
    // StaticMask holds the sides this kind of piece offers, and Mask those still open for this
    // anchor. A side in the first but not in the second is blocked, which the search below relies
    // on.
    const uint8 Mask = Arcwright_Helpers::GetRuntimeValidZoopDirections(CachedInitialHologram, StaticMask);
    for (const EHologramZoopDirections Direction : DirectionOrder)
    {
        if (HasDirection(Mask, Direction))
        {
            ValidDirections.Add(uint8(Direction));
        }
    }
    if (ValidDirections.IsEmpty())
    {
        // DirectionIndex may keep an old value here; CycleDirection refuses an empty list before
        // using it.
        CurrentTargetDirection = EHologramZoopDirections::None;
        ARCWRIGHT_LOG(Warning, "No valid directions after applying runtime blocked mask (static=0x%02X)",
                      uint32(StaticMask));
        return;
    }
    // The bridge leaves away from the first side that touches what the anchor was snapped to.
    DirectionIndex = 0;
    // With forward, right, backward and left offered and left blocked, the list is forward, right,
    // backward. Left's opposite is right, so the index becomes 1. If no blocked side has an open
    // opposite, the index stays 0, the first open side.
    for (const EHologramZoopDirections Direction : DirectionOrder)
    {
        if (!HasDirection(StaticMask, Direction) || HasDirection(Mask, Direction))
        {
            continue;
        }
        const int32 OppositeIndex = ValidDirections.Find(uint8(Opposite(Direction)));
        if (OppositeIndex != INDEX_NONE)
        {
            DirectionIndex = OppositeIndex;
            break;
        }
    }
    CurrentTargetDirection = EHologramZoopDirections(ValidDirections[DirectionIndex]);
}

void UAlignModeHandler::CycleDirectionForward()
{
    CycleDirection(1);
}

void UAlignModeHandler::CycleDirectionBackward()
{
    CycleDirection(-1);
}

void UAlignModeHandler::CycleDirection(int32 Step)
{
    const int32 NumDirections = ValidDirections.Num();
    if (NumDirections == 0)
    {
        ARCWRIGHT_LOG(Warning, "Cannot cycle direction — ValidDirections is empty.");
        return;
    }
    // Adding the count first keeps the sum from going negative: with 4 sides, index 0 and step -1,
    // (4 + 0 - 1) % 4 = 3. This holds for the steps of 1 and -1 used here.
    DirectionIndex = (NumDirections + DirectionIndex + Step) % NumDirections;
    CurrentTargetDirection = EHologramZoopDirections(ValidDirections[DirectionIndex]);
    // The target has not moved, so without this the old bridge would count as current and stay.
    InvalidateBridgeCache();
    UpdateDirectionIndicatorTransform();
}

UStaticMeshComponent* UAlignModeHandler::CreateIndicatorComponent(AKSHologram* Hologram, FName Name)
{
    // The hologram is the component's outer, so the name has to be unique among that hologram's
    // objects; the callers use a numbered name for the sides and a separate one for the target.
    UStaticMeshComponent* const Indicator = NewObject<UStaticMeshComponent>(Hologram, Name);
    if (Indicator == nullptr)
    {
        return nullptr;
    }
    Indicator->SetStaticMesh(PlaneMesh);
    Indicator->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Indicator->SetRelativeScale3D(IndicatorScale);
    Indicator->RegisterComponent();
    // Keeping the relative transform preserves the scale set above and lets the indicator follow
    // the hologram.
    Indicator->AttachToComponent(Hologram->GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
    return Indicator;
}

void UAlignModeHandler::CreateDirectionIndicator()
{
    if (CachedInitialHologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "CreateDirectionIndicator: CachedInitialHologram is null.");
        return;
    }
    if (PlaneMesh == nullptr)
    {
        ARCWRIGHT_LOG(Error, "CreateDirectionIndicator: No cached plane mesh.");
        return;
    }
    DirectionIndicators.Reset();
    for (int32 Index = 0; Index < ValidDirections.Num(); ++Index)
    {
        const FName Name(*FString::Printf(TEXT("AlignDirectionIndicator_%d"), Index));
        UStaticMeshComponent* const Indicator = CreateIndicatorComponent(CachedInitialHologram, Name);
        if (Indicator != nullptr)
        {
            SetIndicatorTransform(Indicator, EHologramZoopDirections(ValidDirections[Index]));
        }
        // A null is added as well, so that each index still names the same side in
        // ValidDirections.
        DirectionIndicators.Add(Indicator);
    }
    UpdateDirectionIndicatorTransform();
}

void UAlignModeHandler::SetIndicatorTransform(UStaticMeshComponent* Component, EHologramZoopDirections Direction)
{
    const FVector Side = Arcwright_Helpers::GetZoopDirectionAsVector(Direction);
    const float Height = HoloParams.Height * 0.5f + IndicatorLift;
    if (Direction == EHologramZoopDirections::Up || Direction == EHologramZoopDirections::Down)
    {
        // Upright over the centre, facing up or down.
        const double Pitch = Direction == EHologramZoopDirections::Up ? -90.0 : 90.0;
        Component->SetRelativeLocationAndRotation(FVector(0.0, 0.0, Height), FRotator(Pitch, 0.0, 0.0));
        return;
    }
    // An X part above one half means forward or backward, which reach along the depth; otherwise
    // the width counts. For a side of (1, 0, 0), a depth of 800 and a height of 100, the indicator
    // stands 400 * 0.8 = 320 forward and 50 + 15 = 65 up.
    const double Half = 0.5 * (FMath::Abs(Side.X) > 0.5 ? HoloParams.Depth : HoloParams.Width);
    const FVector Location(Half * Side.X * IndicatorReach, Half * Side.Y * IndicatorReach, Height);
    // Turns the indicator about the vertical to face outwards: a side of (0, 1, 0) gives a yaw of
    // 90 degrees.
    const float Yaw = float(FMath::RadiansToDegrees(std::atan2(Side.Y, Side.X)));
    Component->SetRelativeLocationAndRotation(Location, FRotator(0.0, double(Yaw), 0.0));
}

void UAlignModeHandler::UpdateDirectionIndicatorTransform()
{
    if (DirectionIndicators.IsEmpty() || CurrentTargetDirection == EHologramZoopDirections::None)
    {
        return;
    }
    for (int32 Index = 0; Index < DirectionIndicators.Num() && Index < ValidDirections.Num(); ++Index)
    {
        UStaticMeshComponent* const Indicator = DirectionIndicators[Index];
        UMaterialInterface* const Material =
            ValidDirections[Index] == uint8(CurrentTargetDirection) ? IndicatorMaterial : IndicatorMaterialInactive;
        // With a material missing, the indicator keeps the one it has.
        if (Indicator != nullptr && Material != nullptr)
        {
            Indicator->SetMaterial(0, Material);
        }
    }
}

void UAlignModeHandler::CreateMainHologramIndicator()
{
    if (CachedHologram == nullptr || PlaneMesh == nullptr)
    {
        ARCWRIGHT_LOG(Warning, "CreateMainHologramIndicator: missing hologram or mesh.");
        return;
    }
    UStaticMeshComponent* const Indicator =
        CreateIndicatorComponent(CachedHologram, FName(TEXT("AlignMainHologramIndicator")));
    if (Indicator == nullptr)
    {
        return;
    }
    // The target has a single indicator over its centre, which does not depend on the chosen
    // direction.
    Indicator->SetRelativeLocationAndRotation(FVector(0.0, 0.0, HoloParams.Height * 0.5f + IndicatorLift),
                                              FRotator::ZeroRotator);
    if (IndicatorMaterial != nullptr)
    {
        Indicator->SetMaterial(0, IndicatorMaterial);
    }
    MainHologramIndicator = Indicator;
}

void UAlignModeHandler::DestroyDirectionIndicator()
{
    for (UStaticMeshComponent* const Indicator : DirectionIndicators)
    {
        // The indicators belong to the anchor hologram and may have been destroyed with it, so
        // each is checked before use.
        if (IsValid(Indicator))
        {
            Indicator->DestroyComponent(false);
        }
    }
    DirectionIndicators.Empty();
}

void UAlignModeHandler::DestroyMainHologramIndicator()
{
    // The hologram may have gone with its components when the game built it.
    if (IsValid(MainHologramIndicator))
    {
        MainHologramIndicator->DestroyComponent(false);
    }
    MainHologramIndicator = nullptr;
}
