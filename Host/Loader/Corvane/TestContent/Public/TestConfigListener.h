#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "TestConfigListener.generated.h"

// Stands in for a module that binds a configuration switch's change event by function name.
UCLASS()
class CORVANETESTCONTENT_API UTestConfigListener : public UObject
{
    GENERATED_BODY()

public:
    int32 NumChanges = 0;

    UFUNCTION()
    void OnSnapFixConfigChanged();
};
