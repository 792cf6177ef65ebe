#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Pacewell_ConfigStruct.h"

#include "PacewellComponent.generated.h"

class AKSCharacterPlayer;
class UInputAction;
class UInputComponent;
struct FInputActionValue;

// Runs the local player forward along the yaw of its control rotation once toggled, until the toggle comes again,
// the player pushes forward or back, the player is stuck (those two as configured), play ends or the owner is no
// longer the local player's character. The content adds it to the player character and assigns both actions; on
// any copy of the character that is not locally controlled it stays inert.
UCLASS(ClassGroup = "Pacewell", meta = (BlueprintSpawnableComponent))
class PACEWELL_API UPacewellComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    UPacewellComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    virtual void BeginPlay() override;
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    virtual void TickComponent(float DeltaTime, ELevelTick TickType,
                               FActorComponentTickFunction* ThisTickFunction) override;

    UFUNCTION(BlueprintPure, Category = "Pacewell")
    bool IsPacewellActive() const;

    // Every switch on or off goes through here: the stuck time starts again and the tick follows the state.
    void SetPacewellActive(bool bNewActive);

    // Read afresh at every use, so changed settings count at once.
    FPacewell_ConfigStruct GetCurrentConfig() const;
    void ValidateConfig(const FPacewell_ConfigStruct& Config) const;
    void LogCurrentConfig(const FPacewell_ConfigStruct& Config) const;
    FString GetNetModeString() const;

    void TryBindEnhancedInput(UInputComponent* InputComponent);
    void CheckStuck(float DeltaTime, AKSCharacterPlayer* Player);

    void OnPlayerInputInitialized(AKSCharacterPlayer* Player, UInputComponent* InputComponent);
    void OnTogglePacewellTriggered();
    void OnMovementObserved(const FInputActionValue& Value);

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pacewell")
    TObjectPtr<UInputAction> TogglePacewellAction;

    // The player's own movement, watched for forward and back input.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pacewell")
    TObjectPtr<UInputAction> MovementAction;

private:
    bool bPacewellActive = false;
    // Time spent in a row below the required share of the maximum speed.
    float StuckTimer = 0.f;
    FDelegateHandle InputInitializedHandle;
};
