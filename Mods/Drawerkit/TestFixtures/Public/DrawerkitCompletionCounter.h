#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "DrawerkitCompletionCounter.generated.h"

// Counts script events with no parameters, bound the way content binds them.
UCLASS()
class DRAWERKITTESTFIXTURES_API UDrawerkitCompletionCounter : public UObject
{
    GENERATED_BODY()

public:
    UFUNCTION()
    void OnCompleted();

    int32 Count = 0;
};
