#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"

#include "CurveModeHandler.generated.h"

class AKSHologram;
class UInstancedStaticMeshComponent;
struct FHitResult;

UINTERFACE(MinimalAPI, Blueprintable)
class UCurveModeHandler : public UInterface
{
    GENERATED_BODY()
};

// What each placement sub-mode does with the build gun's fire, tick and cancel, and how it holds the player's
// hologram. Callers go through the Execute_ calls, so a script override of an event wins.
class ARCWRIGHT_API ICurveModeHandler
{
    GENERATED_BODY()

public:
    UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Arcwright")
    void OnPrimaryFire();
    virtual void OnPrimaryFire_Implementation() = 0;

    UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Arcwright")
    void OnTick(float DeltaTime);
    virtual void OnTick_Implementation(float DeltaTime) = 0;

    UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Arcwright")
    void OnCancel();
    virtual void OnCancel_Implementation() = 0;

    // The component that holds the preview pieces.
    UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Arcwright")
    UInstancedStaticMeshComponent* GetCachedISM();
    virtual UInstancedStaticMeshComponent* GetCachedISM_Implementation();

    // The handler holds the hologram: the game must not move, snap or invalidate it.
    UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Arcwright")
    bool ShouldOverrideHologramLocationAndRotation();
    virtual bool ShouldOverrideHologramLocationAndRotation_Implementation();

    // Adjusts a hologram that the game has just snapped.
    UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Arcwright")
    void OverrideSnappedLocation(AKSHologram* Hologram, const FHitResult& HitResult);
    virtual void OverrideSnappedLocation_Implementation(AKSHologram* Hologram, const FHitResult& HitResult);

    // Where the hologram goes instead of where the game would place it.
    UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Arcwright")
    FVector GetOverrideLocation(const FHitResult& HitResult);
    virtual FVector GetOverrideLocation_Implementation(const FHitResult& HitResult);
};
