/*
 * Takes a TOptional of FString through its states, from unset through assignment and in-place
 * construction to reset, then checks equality and the fatal read of an unset value.
 */
#include "Misc/Optional.h"

#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

TEST(Host_Optional, HoldsReplacesAndForgetsAValue)
{
    TOptional<FString> Value;
    EXPECT_FALSE(Value.IsSet());
    EXPECT_EQ(Value.GetPtrOrNull(), nullptr);
    EXPECT_EQ(Value.Get(TEXT("fallback")), TEXT("fallback"));

    Value = FString(TEXT("first"));
    ASSERT_TRUE(Value.IsSet());
    EXPECT_EQ(*Value, TEXT("first"));
    EXPECT_EQ(Value->Len(), 5);

    // The arguments go to a constructor of the held FString: a count of 3 and the text "abcdef"
    // give "abc", which replaces "first".
    Value.Emplace(3, TEXT("abcdef"));
    EXPECT_EQ(Value.GetValue(), TEXT("abc"));
    EXPECT_EQ(Value.Get(TEXT("fallback")), TEXT("abc"));

    Value.Reset();
    EXPECT_FALSE(Value);
    Value = NullOpt;
    EXPECT_FALSE(Value.IsSet());
}

TEST(Host_Optional, EqualityConsidersPresence)
{
    struct FCase
    {
        TOptional<int32> A;
        TOptional<int32> B;
        bool bEqual;
    };
    const FCase Cases[] = {
        {{}, {}, true}, {1, 1, true}, {1, 2, false}, {1, {}, false}, {{}, 0, false},
    };
    for (const FCase& Case : Cases)
    {
        // Get(-1) only feeds the failure message, where -1 marks an unset side.
        EXPECT_EQ(Case.A == Case.B, Case.bEqual) << Case.A.Get(-1) << " vs " << Case.B.Get(-1);
    }
}

TEST(Host_Optional, ReadingAnUnsetValueStopsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TOptional<int32> Unset;
    EXPECT_DEATH((void)Unset.GetValue(), "unset TOptional");
}
