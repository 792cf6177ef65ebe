/*
 * Passes ticks, fire input and input device changes on to the build state, which does the actual
 * work. Each forward checks the state for null first. Unequipping ends the state, whose own game
 * body destroys the hologram, so later ticks find nothing to move until there is a new one.
 */
#include "Equipment/KSBuildGun.h"

#include "Equipment/KSBuildGunModeDescriptor.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "InputMappingContext.h"

AKSBuildGun::AKSBuildGun(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    // The gun becomes the state's outer here, and UKSBuildGunState::GetBuildGun finds the gun
    // through that outer.
    BuildState = CreateDefaultSubobject<UKSBuildGunStateBuild>(TEXT("BuildState"));
}

void AKSBuildGun::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (BuildState != nullptr)
    {
        BuildState->TickState(DeltaSeconds);
    }
}

void AKSBuildGun::OnPrimaryFirePressed()
{
    if (BuildState != nullptr)
    {
        BuildState->PrimaryFire();
    }
}

void AKSBuildGun::OnPrimaryFireReleased()
{
    if (BuildState != nullptr)
    {
        BuildState->PrimaryFireRelease();
    }
}

void AKSBuildGun::OnSecondaryFirePressed()
{
    if (BuildState != nullptr)
    {
        BuildState->SecondaryFire();
    }
}

void AKSBuildGun::OnActiveInputChanged(EInputDeviceType InputDeviceType)
{
    if (UKSBuildGunStateBuild* const BuildStateBuild = Cast<UKSBuildGunStateBuild>(BuildState))
    {
        BuildStateBuild->OnActiveInputChanged(InputDeviceType);
    }
}

void AKSBuildGun::Unequip()
{
    if (BuildState != nullptr)
    {
        BuildState->EndState();
    }
}

void AKSBuildGun::Server_SetCurrentBuildGunMode_Implementation(TSubclassOf<UKSBuildGunModeDescriptor> Mode)
{
    CurrentBuildGunMode = Mode;
}
