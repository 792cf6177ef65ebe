#pragma once

#include "CoreMinimal.h"
#include "ArcwrightAudioEventEntry.h"
#include "ArcwrightEnums.h"
#include "ArcwrightParameters.h"
#include "EnhancedActionKeyMapping.h"
#include "Engine/TimerHandle.h"
#include "Module/GameInstanceModule.h"
#include "Templates/SubclassOf.h"

#include "ArcwrightGameInstanceModule.generated.h"

class AKSBuildGun;
class AKSHologram;
class APawn;
class Arcwright_Handshake;
class UAkAudioEvent;
class UConfigPropertyBool;
class UConfigPropertySection;
class UKSBuildGunModeDescriptor;
class UMaterialInterface;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnInputDeviceChanged, bool, bIsController);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnZoopCountChanged, int32, ZoopCount);

// The heart of the module, one per game instance: it holds the build parameters, the sub-mode, the registered
// build gun and the active mode handler, runs the mode tick that drives the handler, and at start-up installs the
// hooks that put the mode into the game's build gun. Content adjusts everything through its script functions.
UCLASS(Blueprintable)
class ARCWRIGHT_API UArcwrightGameInstanceModule : public UGameInstanceModule
{
    GENERATED_BODY()

public:
    // The module that started up; how the hooks and the world module reach it.
    static UArcwrightGameInstanceModule* Instance;

    virtual void DispatchLifecycleEvent(ELifecyclePhase Phase) override;
    virtual void BeginDestroy() override;

    UFUNCTION(BlueprintCallable, Category = "Arcwright|Parameters")
    void AdjustRotationAngle(float Delta);
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Parameters")
    void AdjustSeparationDistance(float Delta);
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Parameters")
    void AdjustNumParallelZoops(int32 Delta);
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Parameters")
    void AdjustNumCircleSides(int32 Delta);
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Parameters")
    void SetRotationAngle(float NewAngle);
    // Flat, Vertical, Twist and round again; backward the other way.
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Parameters")
    void CycleBendAxis(bool bBackward);
    // None, forward, right, backward, left, up, down and round again; a value outside the cycle counts as None.
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Parameters")
    void CycleForcedZoopDirection(bool bBackward);
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Parameters")
    void ToggleInvertZoopDirections();

    UFUNCTION(BlueprintPure, Category = "Arcwright|Parameters")
    ECurveBendAxis GetBendAxis() const;
    UFUNCTION(BlueprintPure, Category = "Arcwright|Parameters")
    EHologramZoopDirections GetForcedZoopDirection() const;
    // The pieces the handler previews, the hologram itself included; 0 without a preview.
    UFUNCTION(BlueprintPure, Category = "Arcwright")
    int32 GetNumCurrentZoops() const;
    // The hologram's class is one of the listed classes or derives from one.
    UFUNCTION(BlueprintPure, Category = "Arcwright")
    bool IsValidHologram(const AKSHologram* Hologram) const;

    // Registers the build gun on the started module; a later call never replaces it.
    UFUNCTION(BlueprintCallable, Category = "Arcwright")
    void SetInstanceBuildGun(AKSBuildGun* InBuildGun);
    // Cancels the current handler and, unless only cleaning up, creates one for the current sub-mode.
    UFUNCTION(BlueprintCallable, Category = "Arcwright")
    void RefreshHandlers(bool doCleanUp);
    UFUNCTION(BlueprintCallable, Category = "Arcwright")
    void OnPrimaryFireTriggered(AKSBuildGun* InBuildGun);

    // The Align handler's bridge, while the current handler is one; the fallbacks are a new handler's values.
    UFUNCTION(BlueprintPure, Category = "Arcwright|Align")
    float GetAlignCurveStrength() const;
    UFUNCTION(BlueprintPure, Category = "Arcwright|Align")
    EHologramZoopDirections GetCurrentAlignDirection() const;
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Align")
    void AlignIncreaseCurveStrength();
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Align")
    void AlignDecreaseCurveStrength();
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Align")
    void CycleAlignDirectionForward();
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Align")
    void CycleAlignDirectionBackward();

    // One running mode tick at most; a paused one is started afresh.
    UFUNCTION(BlueprintCallable, Category = "Arcwright|ModeTick")
    void StartModeTickTimer();
    UFUNCTION(BlueprintCallable, Category = "Arcwright|ModeTick")
    void StopModeTickTimer();
    UFUNCTION(BlueprintCallable, Category = "Arcwright|ModeTick")
    void PauseModeTickTimer();
    UFUNCTION(BlueprintCallable, Category = "Arcwright|ModeTick")
    void ResumeModeTickTimer();

    // Requests the sound table; the entries arrive when the load completes.
    void LoadAudioEvents();
    void PlayAudioEvent(UAkAudioEvent* AudioEvent, APawn* Pawn);
    // The handler is always told one interval, whatever time really passed.
    void UpdateModeTick();
    // The registered build gun's player uses a gamepad.
    bool IsControllerActive() const;
    void OnWorldLoaded();
    void OnWorldUnloaded();

    // True: acting as a client whose server lacks the module, the build gun's requests for the module's mode stay
    // here. False: the server has the module.
    void HandleClientOnlyStatus(bool bInClientOnly);

    // The sound table, addressed by position: native code plays entries 1 and 3.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arcwright|Audio")
    TArray<FArcwrightAudioEventEntry> AudioEventEntries;

    UPROPERTY(EditDefaultsOnly, Category = "Arcwright|Align")
    TObjectPtr<UMaterialInterface> AlignDirectionIndicatorMaterial;

    UPROPERTY(EditDefaultsOnly, Category = "Arcwright|Align")
    TObjectPtr<UMaterialInterface> AlignDirectionIndicatorMaterialInactive;

    // The live parameters; handlers point into them.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arcwright|Parameters")
    FArcwrightParameters CurveParams;

    // The sub-mode of the next handler that RefreshHandlers creates.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arcwright")
    EArcformModeSubType CurrentSubType = EArcformModeSubType::Zoop;

    // Key mappings that content took out of the build gun's mapping context; put back when the world goes away.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arcwright|Input")
    TArray<FEnhancedActionKeyMapping> RemovedBindings;

    // The gun content registered; the build-state hooks act only for it.
    UPROPERTY(BlueprintReadWrite, Category = "Arcwright")
    TObjectPtr<AKSBuildGun> BuildGun;

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arcwright")
    FVector TestVector = FVector::ZeroVector;

    // Held by content while the keyboard's or the gamepad's chord key is down.
    UPROPERTY(BlueprintReadWrite, Category = "Arcwright|Input")
    bool bChordKeyActive = false;

    UPROPERTY(BlueprintReadWrite, Category = "Arcwright|Input")
    bool bControllerSquareChordKeyActive = false;

    // Kept by the build state's input-device hook.
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright|Input")
    bool bIsControllerActive = false;

    UPROPERTY(BlueprintAssignable, Category = "Arcwright|Input")
    FOnInputDeviceChanged OnInputDeviceChanged;

    // Raised on every build-state tick while a handler exists.
    UPROPERTY(BlueprintAssignable, Category = "Arcwright")
    FOnZoopCountChanged OnZoopCountChanged;

    // The build-gun mode that stands for this module's mode; without it no hook is installed.
    UPROPERTY(EditDefaultsOnly, Category = "Arcwright")
    TSubclassOf<UKSBuildGunModeDescriptor> CurvedBuildMode;

    // Hologram classes that offer the mode.
    UPROPERTY(EditDefaultsOnly, Category = "Arcwright")
    TArray<TSubclassOf<AKSHologram>> TargetHologramClasses;

    // The same while the server lacks the module.
    UPROPERTY(EditDefaultsOnly, Category = "Arcwright")
    TArray<TSubclassOf<AKSHologram>> ClientOnly_TargetHologramClasses;

    // The active mode handler, an object that implements ICurveModeHandler.
    UPROPERTY()
    TObjectPtr<UObject> CurrentModeHandler;

    // The mod's configuration and the snap-fix switch in it, read again when the switch changes.
    UPROPERTY()
    TObjectPtr<UConfigPropertySection> SnapFixConfigRoot;

    UPROPERTY()
    TObjectPtr<UConfigPropertyBool> SnapFixConfigProperty;

    // Acting as a client whose server lacks the module.
    bool bClientOnly = true;
    FTimerHandle ModeTickTimerHandle;
    float ModeTickInterval = 0.0083f;
    // Asks the server whether it runs the module; created at start-up.
    TSharedPtr<Arcwright_Handshake> Handshake;
    // The handler on the build gun's server mode switch; 0 for none.
    uint64 ServerModeHookHandle = 0;
    // World time of the last gamepad primary-fire press; below 0 while none is recorded.
    float PrimaryFirePressTime = -1.0f;
    // The pieces the cost hook last counted.
    int32 ZoopCount = 0;

private:
    // Lets the mod's configuration switch the floor-snap fix; a failed binding leaves it on.
    void BindSnapFixConfig();

    UFUNCTION()
    void OnSnapFixConfigChanged();

    // Start-up runs once, so that no hook is installed twice.
    bool bStartedUp = false;
};
