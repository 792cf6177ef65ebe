/*
 * Declares reflected enums and structs that between them cover nested structs, arrays, enums,
 * strings, numbers and a lone object reference, each exposed through UPROPERTY so that code can
 * reach it by name at run time.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "FixtureTypes.generated.h"

// Stopped is pinned to 5, so the values run 0, 1, 5 and the third entry's index (2) is not its
// value.
UENUM(BlueprintType)
enum class EFixtureMode : uint8
{
    Idle,
    Running UMETA(DisplayName = "Running Fast"),
    Stopped = 5,
};

USTRUCT(BlueprintType)
struct FFixtureInner
{
    GENERATED_BODY()

    UPROPERTY(EditAnywhere)
    int32 Count = 0;

    UPROPERTY(EditAnywhere)
    FString Label;
};

// A record as a loader fills it by field names.
USTRUCT(BlueprintType)
struct FFixtureRecord
{
    GENERATED_BODY()

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fixture|Record", meta = (DisplayName = "Inner Part"))
    FFixtureInner Inner;

    UPROPERTY(EditAnywhere)
    TArray<int32> Numbers;

    UPROPERTY(EditAnywhere)
    EFixtureMode Mode = EFixtureMode::Idle;

    UPROPERTY(EditAnywhere)
    TEnumAsByte<EFixtureMode> ModeByte;

    UPROPERTY(EditAnywhere)
    FString Name;

    UPROPERTY(EditAnywhere)
    float Ratio = 0.5f;

    UPROPERTY(EditAnywhere)
    bool bEnabled = false;

    UPROPERTY(EditAnywhere)
    FVector Offset;

    UPROPERTY(EditAnywhere)
    TArray<FFixtureInner> Items;

    UPROPERTY(EditAnywhere)
    double Untouched = 7.0;
};

// Holds an object only inside a struct, for the collector to find there.
USTRUCT()
struct FFixtureHolder
{
    GENERATED_BODY()

    UPROPERTY()
    TObjectPtr<UObject> Object;
};
