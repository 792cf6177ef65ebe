#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ModModule.generated.h"

// The phases the loader dispatches to every module it creates, always in this order and each once.
UENUM(BlueprintType)
enum class ELifecyclePhase : uint8
{
    CONSTRUCTION = 0,
    INITIALIZATION = 1,
    POST_INITIALIZATION = 2
};

// What the game-instance and the world modules share: the loader drives both through the same phases.
UCLASS(Abstract)
class CORVANE_API UModModule : public UObject
{
    GENERATED_BODY()

public:
    virtual void DispatchLifecycleEvent(ELifecyclePhase Phase);
};
