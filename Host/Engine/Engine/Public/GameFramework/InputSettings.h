#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "InputSettings.generated.h"

class UInputComponent;
class UPlayerInput;

// The project's input classes. The game's project settings name Enhanced Input's player input and input
// component; they are looked up by path at each use, so a process that has not loaded Enhanced Input gets the
// engine's own classes.
UCLASS()
class ENGINE_API UInputSettings : public UObject
{
    GENERATED_BODY()

public:
    static TSubclassOf<UPlayerInput> GetDefaultPlayerInputClass();
    static TSubclassOf<UInputComponent> GetDefaultInputComponentClass();
};
