#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PlayerInput.generated.h"

class UInputComponent;

// A local player controller's input: it turns the frame's input into calls of the bindings on the input stack.
// The engine's own knows no bindings; Enhanced Input's player input does the work.
UCLASS()
class ENGINE_API UPlayerInput : public UObject
{
    GENERATED_BODY()

public:
    // The stack's last component is on top and sees the input first.
    virtual void ProcessInputStack(const TArray<UInputComponent*>& InputStack, float DeltaTime, bool bGamePaused);
};
