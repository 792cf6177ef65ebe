/*
 * Fits a vector to a value type when a value is built, and prints only the components that type
 * uses.
 */
#include "InputActionValue.h"

FInputActionValue::FInputActionValue(EInputActionValueType InValueType, const FVector& InValue)
    : ValueType(InValueType)
{
    switch (InValueType)
    {
        case EInputActionValueType::Boolean:
            // Any component counts, and without a tolerance: (0, 0, 0.2) gives 1, and so does a
            // value that IsNonZero would take for zero.
            Value.X = InValue.SizeSquared() > 0.0 ? 1.0 : 0.0;
            break;
        case EInputActionValueType::Axis1D:
            // Y and Z keep the zero of their initializer.
            Value.X = InValue.X;
            break;
        case EInputActionValueType::Axis2D:
            Value = FVector(InValue.X, InValue.Y, 0.0);
            break;
        case EInputActionValueType::Axis3D:
            Value = InValue;
            break;
    }
}

FString FInputActionValue::ToString() const
{
    switch (ValueType)
    {
        case EInputActionValueType::Boolean:
            return Value.X != 0.0 ? TEXT("true") : TEXT("false");
        case EInputActionValueType::Axis1D:
            return FString::Printf(TEXT("%.3f"), Value.X);
        case EInputActionValueType::Axis2D:
            return FString::Printf(TEXT("X=%.3f Y=%.3f"), Value.X, Value.Y);
        case EInputActionValueType::Axis3D:
            // Leaves the switch for the three-component text below.
            break;
    }
    return FString::Printf(TEXT("X=%.3f Y=%.3f Z=%.3f"), Value.X, Value.Y, Value.Z);
}
