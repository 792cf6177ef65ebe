#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputActionValue.h"
#include "InputProbe.generated.h"

// Writes each call of its handlers to Calls: "Pressed", or "Value <value>" with the value's text.
UCLASS()
class ENHANCEDINPUTTESTFIXTURES_API UInputProbe : public UObject
{
    GENERATED_BODY()

public:
    void OnPressed();
    void OnValue(const FInputActionValue& Value);

    TArray<FString> Calls;
    // Runs inside each handler when set, so a test can act from within a binding.
    TFunction<void()> DuringCall;
};
