#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "SampleObject.generated.h"

// Reflected types of the sample module: the module manager's tests find them under "/Script/SampleModule"
// once the module is loaded.

USTRUCT(BlueprintType)
struct FSampleRecord
{
    GENERATED_BODY()

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FString Label;

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 Count = 0;
};

UCLASS(BlueprintType)
class SAMPLEMODULE_API USampleObject : public UObject
{
    GENERATED_BODY()

public:
    UFUNCTION(BlueprintCallable)
    int32 AddToCounter(int32 Amount);

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    int32 Counter = 0;

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    FSampleRecord Record;
};
