#include "Hologram/KSHologram.h"

#include "Buildables/KSBuildable.h"
#include "Components/SceneComponent.h"
#include "Crafting/KSRecipe.h"
#include "Engine/HitResult.h"
#include "GameFramework/Pawn.h"
#include "Patching/PatchPoint.h"

AKSHologram::AKSHologram(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

void AKSHologram::GetSupportedBuildModes(TArray<TSubclassOf<UKSBuildGunModeDescriptor>>& OutBuildModes) const
{
    PATCH_POINT(AKSHologram, GetSupportedBuildModes, OutBuildModes);
}

bool AKSHologram::IsValidHitResult(const FHitResult& HitResult) const
{
    PATCH_POINT(AKSHologram, IsValidHitResult, HitResult);
}

void AKSHologram::SetHologramLocationAndRotation(const FHitResult& HitResult)
{
    SetActorLocation(HitResult.Location);
}

bool AKSHologram::TrySnapToActor(const FHitResult& HitResult)
{
    (void)HitResult;
    return false;
}

bool AKSHologram::CanConstruct() const
{
    PATCH_POINT(AKSHologram, CanConstruct);
}

TArray<FItemAmount> AKSHologram::GetCost() const
{
    const UKSRecipe* const Defaults = Recipe ? Recipe.GetDefaultObject() : nullptr;
    return Defaults != nullptr ? Defaults->Ingredients : TArray<FItemAmount>();
}

bool AKSHologram::SnapOntoHitBuilding(const FHitResult& HitResult)
{
    AKSBuildable* const Building = Cast<AKSBuildable>(HitResult.GetActor());
    SnappedBuilding = Building;
    if (Building == nullptr)
    {
        return false;
    }
    SetActorLocationAndRotation(HitResult.Location, Building->GetActorRotation());
    return true;
}

void AKSHologram::GetSupportedBuildModes_Game(TArray<TSubclassOf<UKSBuildGunModeDescriptor>>& OutBuildModes) const
{
    OutBuildModes.Append(DefaultBuildModes);
}

bool AKSHologram::IsValidHitResult_Game(const FHitResult& HitResult) const
{
    return HitResult.bBlockingHit;
}

bool AKSHologram::CanConstruct_Game() const
{
    return PlacementMaterialState != EKSHologramMaterialState::Invalid;
}
