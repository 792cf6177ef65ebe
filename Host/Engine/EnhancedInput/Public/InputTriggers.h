#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "InputTriggers.generated.h"

// What a binding waits for. Without triggers on the action, an action whose value turns non-zero is Started
// and Triggered in that frame, Triggered in every frame it stays non-zero, and Completed in the frame it
// returns to zero.
UENUM(BlueprintType)
enum class ETriggerEvent : uint8
{
    None = 0,
    Triggered = 1 << 0,
    Started = 1 << 1,
    Ongoing = 1 << 2,
    Canceled = 1 << 3,
    Completed = 1 << 4,
};
