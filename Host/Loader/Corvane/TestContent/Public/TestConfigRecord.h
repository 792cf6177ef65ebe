/*
 * Declares the reflected records that the configuration tests fill from JSON values. The outer
 * record nests a section and an array of points next to plain numbers, texts and enumerations. Its
 * fields are properties, so reflection can match them to keys by name, and the numbers start at
 * zero, which makes an unfilled one easy to tell.
 */
#pragma once

#include "CoreMinimal.h"

#include "TestConfigRecord.generated.h"

UENUM()
enum class ETestConfigMode : uint8
{
    Off,
    Gentle,
    Fast
};

USTRUCT()
struct CORVANETESTCONTENT_API FTestConfigRecord_Point
{
    GENERATED_BODY()

    UPROPERTY()
    int32 X = 0;

    UPROPERTY()
    int32 Y = 0;
};

USTRUCT()
struct CORVANETESTCONTENT_API FTestConfigRecord_Stuck
{
    GENERATED_BODY()

    UPROPERTY()
    bool bCancelWhenStuck = false;

    UPROPERTY()
    float StuckSeconds = 0.f;

    UPROPERTY()
    double StuckRatio = 0.0;
};

// Every kind of field a mod's configuration record may have.
USTRUCT()
struct CORVANETESTCONTENT_API FTestConfigRecord
{
    GENERATED_BODY()

    UPROPERTY()
    FTestConfigRecord_Stuck Stuck;

    UPROPERTY()
    int32 LimitPerTick = 0;

    // Holds 0 to 255, so a configured 200 fits and 300 does not.
    UPROPERTY()
    uint8 SmallCount = 0;

    UPROPERTY()
    int64 BigCount = 0;

    UPROPERTY()
    float SpeedMultiplier = 0.f;

    UPROPERTY()
    FString Title;

    UPROPERTY()
    FName Tag;

    UPROPERTY()
    FText Caption;

    UPROPERTY()
    ETestConfigMode Mode = ETestConfigMode::Off;

    // Filled from a number instead of a name: 2 gives Fast.
    UPROPERTY()
    ETestConfigMode ModeByValue = ETestConfigMode::Off;

    UPROPERTY()
    TArray<int32> Steps;

    UPROPERTY()
    TArray<FString> Names;

    UPROPERTY()
    TArray<FTestConfigRecord_Point> Points;

    // No configuration value names it.
    UPROPERTY()
    int32 Untouched = 0;
};
