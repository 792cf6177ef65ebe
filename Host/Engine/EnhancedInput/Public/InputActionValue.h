#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "InputActionValue.generated.h"

UENUM(BlueprintType)
enum class EInputActionValueType : uint8
{
    Boolean,
    Axis1D,
    Axis2D,
    Axis3D,
};

// An input action's value: a bool, a float, or a 2D or 3D axis. It is held as a vector whose components beyond
// its type stay zero; a bool is 1 or 0.
USTRUCT(BlueprintType)
struct ENHANCEDINPUT_API FInputActionValue
{
    GENERATED_BODY()

    FInputActionValue() = default;
    FInputActionValue(bool bInValue)
        : Value(bInValue ? 1.0 : 0.0, 0.0, 0.0)
        , ValueType(EInputActionValueType::Boolean)
    {
    }
    FInputActionValue(float InValue)
        : Value(InValue, 0.0, 0.0)
        , ValueType(EInputActionValueType::Axis1D)
    {
    }
    FInputActionValue(const FVector2D& InValue)
        : Value(InValue.X, InValue.Y, 0.0)
        , ValueType(EInputActionValueType::Axis2D)
    {
    }
    FInputActionValue(const FVector& InValue)
        : Value(InValue)
        , ValueType(EInputActionValueType::Axis3D)
    {
    }
    // A value of that type: components beyond it are dropped, and a bool is whether any component is set.
    FInputActionValue(EInputActionValueType InValueType, const FVector& InValue);

    // bool, float, FVector2D or FVector: the value read as that type.
    template <typename T> T Get() const;

    EInputActionValueType GetValueType() const
    {
        return ValueType;
    }
    double GetMagnitudeSq() const
    {
        return Value.SizeSquared();
    }
    double GetMagnitude() const
    {
        return Value.Size();
    }
    bool IsNonZero(float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return GetMagnitudeSq() >= double(Tolerance) * double(Tolerance);
    }
    // 0 is X, 1 is Y, 2 is Z.
    double operator[](int32 Index) const
    {
        return Value[Index];
    }

    // "false", "0.500", "X=0.500 Y=-1.000" or "X=0.500 Y=-1.000 Z=0.000".
    FString ToString() const;

private:
    UPROPERTY()
    FVector Value = FVector::ZeroVector;

    UPROPERTY()
    EInputActionValueType ValueType = EInputActionValueType::Boolean;
};

template <> inline bool FInputActionValue::Get<bool>() const
{
    return IsNonZero();
}

template <> inline float FInputActionValue::Get<float>() const
{
    return float(Value.X);
}

template <> inline FVector2D FInputActionValue::Get<FVector2D>() const
{
    return FVector2D(Value.X, Value.Y);
}

template <> inline FVector FInputActionValue::Get<FVector>() const
{
    return Value;
}
