#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"
#include "EnhancedActionKeyMapping.h"
#include "InputActionValue.h"

#include "EnhancedPlayerInput.generated.h"

class UInputAction;
class UInputMappingContext;

// A local player's Enhanced Input: the mapping contexts applied to the player, and the actions' values frame
// by frame. Input reaches an action by injection (keys are mapped, but no key device feeds this stand-in); each
// frame the controller processes, the bindings of the input stack run for the events the values give.
UCLASS()
class ENHANCEDINPUT_API UEnhancedPlayerInput : public UPlayerInput
{
    GENERATED_BODY()

public:
    // The mappings of the applied contexts as of the last rebuild: higher priorities first, then in the order
    // the contexts were applied, each context's mappings in its own order.
    const TArray<FEnhancedActionKeyMapping>& GetEnhancedActionMappings() const
    {
        return EnhancedActionMappings;
    }

    // The action's value in the last frame processed; zero (of the action's type) when it was not acted on.
    FInputActionValue GetActionValue(const UInputAction* ForAction) const;

    // The action takes this value, converted to its type, in the next frame processed, for that frame only.
    // Injected twice before a frame, the later value stands.
    void InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue);

    virtual void ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime,
                                   bool bGamePaused) override;

    // Host API of the local player subsystem: applying a context again changes its priority. Each change
    // rebuilds the mappings.
    void ApplyMappingContext(const UInputMappingContext* MappingContext, int32 Priority);
    void RemoveMappingContext(const UInputMappingContext* MappingContext);
    bool HasMappingContext(const UInputMappingContext* MappingContext) const;
    void RebuildControlMappings();

private:
    static FInputActionValue ToActionValueType(const UInputAction* Action, const FInputActionValue& Value);

    // Their priorities, in the order applied.
    UPROPERTY()
    TMap<TObjectPtr<const UInputMappingContext>, int32> AppliedInputContexts;

    UPROPERTY()
    TArray<FEnhancedActionKeyMapping> EnhancedActionMappings;

    // Injected since the last frame processed.
    UPROPERTY()
    TMap<TObjectPtr<const UInputAction>, FInputActionValue> PendingInjectedValues;

    // The actions that were non-zero in the last frame processed.
    UPROPERTY()
    TMap<TObjectPtr<const UInputAction>, FInputActionValue> LastFrameValues;
};
