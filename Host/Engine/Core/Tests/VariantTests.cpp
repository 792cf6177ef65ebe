/*
 * Pins down how FVariant ties a value to its type tag. The first test walks a table of values and
 * checks tag, printed text and emptiness, the second reads values back and reassigns one variant
 * across types, and the third compares pairs. Throughout, types are matched exactly: no numeric
 * conversion takes place on reading or comparing.
 */
#include "Misc/Variant.h"

#include <gtest/gtest.h>

TEST(Host_Variant, EachValueKeepsItsType)
{
    struct FCase
    {
        FVariant Value;
        EVariantTypes Type;
        const char* Text;
    };
    // The C++ type of the initializer picks the tag, so 7u and 7ull print alike but differ in
    // type. The shifted int64 is 2 to the power 40, which does not fit in 32 bits and so shows
    // that the upper half is kept.
    const FCase Cases[] = {
        {FVariant(), EVariantTypes::Empty, ""},
        {true, EVariantTypes::Bool, "true"},
        {int8(-3), EVariantTypes::Int8, "-3"},
        {int16(300), EVariantTypes::Int16, "300"},
        {42, EVariantTypes::Int32, "42"},
        {int64(1) << 40, EVariantTypes::Int64, "1099511627776"},
        {7LL, EVariantTypes::Int64, "7"},
        {uint8(255), EVariantTypes::UInt8, "255"},
        {uint16(7), EVariantTypes::UInt16, "7"},
        {7u, EVariantTypes::UInt32, "7"},
        {7ull, EVariantTypes::UInt64, "7"},
        {1.5f, EVariantTypes::Float, "1.500000"},
        {2.25, EVariantTypes::Double, "2.250000"},
        {TEXT("text"), EVariantTypes::String, "text"},
        {FName(TEXT("Wall")), EVariantTypes::Name, "Wall"},
        {FDateTime(2024, 1, 2), EVariantTypes::DateTime, "2024.01.02-00.00.00"},
        {FTimespan(1, 0, 0), EVariantTypes::Timespan, "01:00:00.000"},
        {FGuid(0, 0, 0, 1), EVariantTypes::Guid, "00000000000000000000000000000001"},
        {TArray<uint8>({0x0A, 0xFF}), EVariantTypes::ByteArray, "0AFF"},
        {FVector(1, 2, 3), EVariantTypes::Vector, "X=1.000 Y=2.000 Z=3.000"},
        {FIntPoint(4, 5), EVariantTypes::IntPoint, "X=4 Y=5"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Value.GetType(), Case.Type) << Case.Text;
        EXPECT_EQ(Case.Value.ToString().ToUtf8(), Case.Text);
        EXPECT_EQ(Case.Value.IsEmpty(), Case.Type == EVariantTypes::Empty) << Case.Text;
    }
    static_assert(TVariantTraits<float>::GetType() == EVariantTypes::Float);
    static_assert(TVariantTraits<long long>::GetType() == EVariantTypes::Int64);
    // Unsupported types are rejected at compile time, so a narrow string literal cannot slip in as
    // some other kind of value.
    static_assert(!CVariantValue<char16_t> && !CVariantValue<const char*>);
}

TEST(Host_Variant, ValuesComeBackOnlyAsTheirOwnType)
{
    // The loader's session settings carry floats and bools this way.
    FVariant Value = 0.75f;
    EXPECT_EQ(Value.GetValue<float>(), 0.75f);
    // The start value -1 is a marker: a failed TryGetValue must leave the output untouched, even
    // though a float would convert to double without loss.
    double AsDouble = -1;
    EXPECT_FALSE(Value.TryGetValue(AsDouble));
    EXPECT_EQ(AsDouble, -1);
    float AsFloat = 0;
    EXPECT_TRUE(Value.TryGetValue(AsFloat));
    EXPECT_EQ(AsFloat, 0.75f);

    Value = true;
    EXPECT_TRUE(Value.GetValue<bool>());
    int32 AsInt = 9;
    EXPECT_FALSE(Value.TryGetValue(AsInt));

    Value = FString(TEXT("Min"));
    EXPECT_EQ(Value.GetValue<FString>(), TEXT("Min"));
    Value.Empty();
    EXPECT_TRUE(Value.IsEmpty());

    // The threadsafe style runs the death test in a freshly started copy of the test program
    // instead of continuing in a forked child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FVariant Flag = true;
    EXPECT_DEATH((void)Flag.GetValue<float>(), "FVariant holds Bool, not Float");
}

TEST(Host_Variant, EqualityNeedsTheSameTypeAndValue)
{
    struct FCase
    {
        FVariant A;
        FVariant B;
        bool bEqual;
    };
    // The same number under two types is unequal, as with 1 and 1u or 1.f and 1.0. Strings compare
    // by case, two empty variants are equal, and empty is not the same as false.
    const FCase Cases[] = {
        {1, 1, true},
        {1, 2, false},
        {1, 1u, false},
        {1.f, 1.0, false},
        {TEXT("Abc"), TEXT("Abc"), true},
        {TEXT("Abc"), TEXT("abc"), false},
        {FVariant(), FVariant(), true},
        {FVariant(), false, false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.A == Case.B, Case.bEqual) << Case.A.ToString().ToUtf8() << " vs " << Case.B.ToString().ToUtf8();
    }
}
