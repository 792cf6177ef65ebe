#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "KSBuildGunState.generated.h"

class AKSBuildGun;

// One of the build gun's states: the gun hands the player's fire inputs and its ticks to the state it is in.
UCLASS(Abstract)
class KESTROVA_API UKSBuildGunState : public UObject
{
    GENERATED_BODY()

public:
    // The gun the state belongs to (its outer).
    AKSBuildGun* GetBuildGun() const;

    // A state's net functions go where its gun's would: a Server function called in a client world travels to
    // the server's paired state.
    virtual int32 GetFunctionCallspace(UFunction* Function) override;
    virtual bool CallRemoteFunction(UFunction* Function, void* const* Arguments) override;

    UFUNCTION(BlueprintNativeEvent, Category = "BuildGunState")
    void EndState();
    virtual void EndState_Implementation() {}

    UFUNCTION(BlueprintNativeEvent, Category = "BuildGunState")
    void TickState(float DeltaTime);
    virtual void TickState_Implementation(float DeltaTime) { (void)DeltaTime; }

    UFUNCTION(BlueprintNativeEvent, Category = "BuildGunState")
    void PrimaryFire();
    virtual void PrimaryFire_Implementation() {}

    UFUNCTION(BlueprintNativeEvent, Category = "BuildGunState")
    void PrimaryFireRelease();
    virtual void PrimaryFireRelease_Implementation() {}

    UFUNCTION(BlueprintNativeEvent, Category = "BuildGunState")
    void SecondaryFire();
    virtual void SecondaryFire_Implementation() {}
};
