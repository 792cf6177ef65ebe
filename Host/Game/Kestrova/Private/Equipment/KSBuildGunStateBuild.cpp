#include "Equipment/KSBuildGunStateBuild.h"

#include "Engine/HitResult.h"
#include "Equipment/KSBuildGun.h"
#include "Hologram/KSHologram.h"
#include "Patching/PatchPoint.h"

void UKSBuildGunStateBuild::EndState_Implementation()
{
    PATCH_POINT(UKSBuildGunStateBuild, EndState_Implementation);
}

void UKSBuildGunStateBuild::TickState_Implementation(float DeltaTime)
{
    PATCH_POINT(UKSBuildGunStateBuild, TickState_Implementation, DeltaTime);
}

void UKSBuildGunStateBuild::PrimaryFire_Implementation()
{
    PATCH_POINT(UKSBuildGunStateBuild, PrimaryFire_Implementation);
}

void UKSBuildGunStateBuild::PrimaryFireRelease_Implementation()
{
    PATCH_POINT(UKSBuildGunStateBuild, PrimaryFireRelease_Implementation);
}

void UKSBuildGunStateBuild::SecondaryFire_Implementation()
{
    PATCH_POINT(UKSBuildGunStateBuild, SecondaryFire_Implementation);
}

TArray<FItemAmount> UKSBuildGunStateBuild::GetHologramCost() const
{
    PATCH_POINT(UKSBuildGunStateBuild, GetHologramCost);
}

void UKSBuildGunStateBuild::OnActiveInputChanged(EInputDeviceType InputDeviceType)
{
    PATCH_POINT(UKSBuildGunStateBuild, OnActiveInputChanged, InputDeviceType);
}

void UKSBuildGunStateBuild::ResetHologram()
{
    if (Hologram != nullptr)
    {
        Hologram->SetHologramLocked(false);
        Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Valid);
    }
}

void UKSBuildGunStateBuild::EndState_Implementation_Game()
{
    if (Hologram != nullptr)
    {
        Hologram->Destroy();
        Hologram = nullptr;
    }
}

void UKSBuildGunStateBuild::TickState_Implementation_Game(float DeltaTime)
{
    (void)DeltaTime;
    const AKSBuildGun* const BuildGun = GetBuildGun();
    if (Hologram == nullptr || BuildGun == nullptr || Hologram->IsHologramLocked())
    {
        return;
    }
    const FHitResult& HitResult = BuildGun->GetHitResult();
    if (Hologram->IsValidHitResult(HitResult) && !Hologram->TrySnapToActor(HitResult))
    {
        Hologram->SetHologramLocationAndRotation(HitResult);
    }
}

TArray<FItemAmount> UKSBuildGunStateBuild::GetHologramCost_Game() const
{
    return Hologram != nullptr ? Hologram->GetCost() : TArray<FItemAmount>();
}

void UKSBuildGunStateBuild::OnActiveInputChanged_Game(EInputDeviceType InputDeviceType)
{
    ActiveInputDevice = InputDeviceType;
}
