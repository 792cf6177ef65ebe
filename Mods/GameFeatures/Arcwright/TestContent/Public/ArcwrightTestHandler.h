/*
 * Receives the interface's Execute_ calls in its _Implementation overrides and turns them into
 * plain counters and fields that a test reads directly. GetOverrideLocation is not overridden, so
 * the interface's default answers it even while bHoldsHologram is true.
 */
#pragma once

#include "CoreMinimal.h"
#include "CurveModeHandler.h"
#include "UObject/Object.h"

#include "ArcwrightTestHandler.generated.h"

class AKSBuildGun;
class UArcwrightGameInstanceModule;

// A mode handler that records every event and answers as the test sets it up.
UCLASS()
class ARCWRIGHTTESTCONTENT_API UArcwrightTestHandler : public UObject, public ICurveModeHandler
{
    GENERATED_BODY()

public:
    UFUNCTION(BlueprintCallable, Category = "Test")
    void Initialise(AKSBuildGun* InBuildGun, UArcwrightGameInstanceModule* InGameInstanceModule);

    virtual void OnPrimaryFire_Implementation() override { ++NumPrimaryFires; }
    virtual void OnTick_Implementation(float DeltaTime) override { TickDeltaTimes.Add(DeltaTime); }
    virtual void OnCancel_Implementation() override { ++NumCancels; }
    virtual UInstancedStaticMeshComponent* GetCachedISM_Implementation() override { return CachedISM; }
    virtual bool ShouldOverrideHologramLocationAndRotation_Implementation() override { return bHoldsHologram; }
    virtual void OverrideSnappedLocation_Implementation(AKSHologram* Hologram, const FHitResult& HitResult) override;

    // As a UPROPERTY the reference keeps the component from being garbage collected while this
    // handler is reachable.
    UPROPERTY()
    TObjectPtr<UInstancedStaticMeshComponent> CachedISM;

    UPROPERTY()
    TObjectPtr<AKSBuildGun> InitialisedBuildGun;

    UPROPERTY()
    TObjectPtr<UArcwrightGameInstanceModule> InitialisedModule;

    bool bHoldsHologram = false;
    int32 NumPrimaryFires = 0;
    int32 NumCancels = 0;
    int32 NumSnapAdjustments = 0;
    // One entry per tick in call order, so Num() is the tick count: ticks of 0.1 and 0.2 leave
    // {0.1, 0.2}.
    TArray<float> TickDeltaTimes;
};
