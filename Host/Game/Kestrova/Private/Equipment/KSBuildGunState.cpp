/*
 * Lends a build gun state the networking of the gun that is its outer. The gun decides where a
 * function runs, and a remote call goes out through the net driver of the gun's world.
 */
#include "Equipment/KSBuildGunState.h"

#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"

AKSBuildGun* UKSBuildGunState::GetBuildGun() const
{
    return Cast<AKSBuildGun>(GetOuter());
}

int32 UKSBuildGunState::GetFunctionCallspace(UFunction* Function)
{
    AKSBuildGun* const BuildGun = GetBuildGun();
    return BuildGun != nullptr ? BuildGun->GetFunctionCallspace(Function) : Super::GetFunctionCallspace(Function);
}

bool UKSBuildGunState::CallRemoteFunction(UFunction* Function, void* const* Arguments)
{
    const AKSBuildGun* const BuildGun = GetBuildGun();
    const UWorld* const World = BuildGun != nullptr ? BuildGun->GetWorld() : nullptr;
    UNetDriver* const Driver = World != nullptr ? World->GetNetDriver() : nullptr;
    // A missing gun, world or driver all end here, and false tells the caller that nothing was
    // sent.
    if (Driver == nullptr)
    {
        UE_LOG(LogNet, Warning, TEXT("Dropped the call of %s on %s: its gun's world was never connected"),
               *Function->GetName(), *GetName());
        return false;
    }
    return Driver->ProcessRemoteFunction(this, Function, Arguments);
}
