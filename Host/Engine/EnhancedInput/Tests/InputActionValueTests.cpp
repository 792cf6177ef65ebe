/*
 * Checks how an input value is cut down to its declared type and then read back as a vector, bool,
 * float or text. One test drives a table of conversions through the constructor that takes a type
 * and a vector. The other covers the constructors that take the type from their argument, and the
 * tolerance behind the zero check.
 */
#include "InputActionValue.h"

#include <gtest/gtest.h>

namespace
{
    struct FConversionCase
    {
        EInputActionValueType Type;
        FVector Given;
        // The value read back as a vector, after the type has dropped what it can't hold; its X is
        // also the expected float.
        FVector Held;
        bool bAsBool;
        const TCHAR* Text;
    };
} // namespace

TEST(Host_EnhancedInputValue, AValueOfATypeKeepsOnlyThatTypesComponents)
{
    const FVector Given(0.5, -1.0, 2.0);
    // A Boolean looks at the whole vector, so Z = 0.25 alone gives true and X = 1. An Axis1D drops
    // Y and Z first, so Y = 3 alone gives zero and false.
    const FConversionCase Cases[] = {
        {EInputActionValueType::Boolean, Given, FVector(1.0, 0.0, 0.0), true, TEXT("true")},
        {EInputActionValueType::Boolean, FVector(0.0, 0.0, 0.25), FVector(1.0, 0.0, 0.0), true, TEXT("true")},
        {EInputActionValueType::Boolean, FVector::ZeroVector, FVector::ZeroVector, false, TEXT("false")},
        {EInputActionValueType::Axis1D, Given, FVector(0.5, 0.0, 0.0), true, TEXT("0.500")},
        {EInputActionValueType::Axis1D, FVector(0.0, 3.0, 0.0), FVector::ZeroVector, false, TEXT("0.000")},
        {EInputActionValueType::Axis2D, Given, FVector(0.5, -1.0, 0.0), true, TEXT("X=0.500 Y=-1.000")},
        {EInputActionValueType::Axis3D, Given, Given, true, TEXT("X=0.500 Y=-1.000 Z=2.000")},
    };
    for (const FConversionCase& Case : Cases)
    {
        const FInputActionValue Value(Case.Type, Case.Given);
        EXPECT_EQ(Value.GetValueType(), Case.Type);
        EXPECT_EQ(Value.Get<FVector>(), Case.Held) << FString(Case.Text).ToUtf8();
        EXPECT_EQ(Value.Get<bool>(), Case.bAsBool) << FString(Case.Text).ToUtf8();
        EXPECT_EQ(Value.Get<float>(), float(Case.Held.X)) << FString(Case.Text).ToUtf8();
        EXPECT_EQ(Value.ToString(), FString(Case.Text));
    }
}

TEST(Host_EnhancedInputValue, TypedValuesReadAsTheirComponents)
{
    const FInputActionValue Move(FVector2D(-0.3, 0.4));
    EXPECT_EQ(Move.GetValueType(), EInputActionValueType::Axis2D);
    EXPECT_DOUBLE_EQ(Move[0], -0.3);
    EXPECT_DOUBLE_EQ(Move[1], 0.4);
    // The length of the vector: sqrt(0.09 + 0.16) = 0.5.
    EXPECT_DOUBLE_EQ(Move.GetMagnitude(), 0.5);
    EXPECT_EQ(Move.Get<FVector2D>(), FVector2D(-0.3, 0.4));

    EXPECT_EQ(FInputActionValue(true).Get<float>(), 1.f);
    EXPECT_EQ(FInputActionValue(0.75f).GetValueType(), EInputActionValueType::Axis1D);
    EXPECT_EQ(FInputActionValue(FVector(1.0, 2.0, 3.0)).GetValueType(), EInputActionValueType::Axis3D);

    // Below the tolerance a value counts as zero: it fires nothing.
    EXPECT_FALSE(FInputActionValue(0.00005f).IsNonZero());
    EXPECT_TRUE(FInputActionValue(0.00005f).IsNonZero(0.f));
    // The sign doesn't matter, only the distance from zero.
    EXPECT_TRUE(FInputActionValue(-0.0002f).IsNonZero());
}
