/*
 * Covers tuples and pairs, the hash functions that containers rely on, and the small move, swap
 * and guard helpers. Hash tests compare results with each other, apart from a small int32, which
 * must hash to itself.
 */
#include "Containers/UnrealString.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <gtest/gtest.h>

TEST(Host_Tuple, HoldsValuesByPosition)
{
    TTuple<int32, FString, double> Tuple(4, TEXT("four"), 4.5);
    EXPECT_EQ(Tuple.Get<0>(), 4);
    EXPECT_EQ(Tuple.Get<1>(), TEXT("four"));
    EXPECT_EQ(Tuple.Get<2>(), 4.5);
    Tuple.Get<0>() = 5;
    EXPECT_EQ(Tuple.Get<0>(), 5);
    EXPECT_EQ(decltype(Tuple)::Num(), 3u);

    const auto Made = MakeTuple(1, FString(TEXT("x")), 'c');
    auto [Number, Text, Char] = Made;
    EXPECT_EQ(Number, 1);
    EXPECT_EQ(Text, TEXT("x"));
    EXPECT_EQ(Char, 'c');
    EXPECT_TRUE(MakeTuple(1, 2, 3) == MakeTuple(1, 2, 3));
    // Comparison goes left to right: the first elements tie, 2 < 3 decides, and the last pair, 3
    // against 0, no longer counts.
    EXPECT_TRUE(MakeTuple(1, 2, 3) < MakeTuple(1, 3, 0));
    EXPECT_EQ(GetTypeHash(MakeTuple(1, 2, 3)), GetTypeHash(MakeTuple(1, 2, 3)));
    EXPECT_NE(GetTypeHash(MakeTuple(1, 2, 3)), GetTypeHash(MakeTuple(3, 2, 1)));
}

TEST(Host_Tuple, PairsNameTheirMembersKeyAndValue)
{
    TPair<FString, int32> Pair(TEXT("Sides"), 32);
    EXPECT_EQ(Pair.Key, TEXT("Sides"));
    EXPECT_EQ(Pair.Value, 32);
    EXPECT_EQ(Pair.Get<1>(), 32);
    // Binding by reference makes Key and Value names for the pair's own members, so the write
    // below reaches Pair.Value.
    auto& [Key, Value] = Pair;
    Value = 16;
    EXPECT_EQ(Pair.Value, 16);
    EXPECT_EQ(Key, TEXT("Sides"));
    const TPair<int32, int32> Default;
    EXPECT_EQ(Default.Key, 0);
    EXPECT_EQ(Default.Value, 0);
    EXPECT_TRUE((TPair<int32, int32>(1, 2) < TPair<int32, int32>(1, 3)));
    EXPECT_EQ(MakeTuple(7, 8).Key, 7);
}

TEST(Host_Tuple, HashesSpreadAndAgree)
{
    EXPECT_EQ(GetTypeHash(int32(7)), 7u);
    EXPECT_EQ(GetTypeHash(uint64(0x100000001ULL)), GetTypeHash(uint64(0x100000001ULL)));
    // Both values have zero in their low 32 bits, so this fails if the hash drops the high half.
    EXPECT_NE(GetTypeHash(uint64(0x100000000ULL)), GetTypeHash(uint64(0)));
    // The two zeros compare equal although their bits differ, and equal keys must hash alike.
    EXPECT_EQ(GetTypeHash(0.0), GetTypeHash(-0.0));
    EXPECT_EQ(GetTypeHash(0.0f), GetTypeHash(-0.0f));
    EXPECT_NE(HashCombine(1, 2), HashCombine(2, 1));
    EXPECT_NE(HashCombineFast(1, 2), HashCombineFast(2, 1));
    int32 Values[2];
    EXPECT_NE(GetTypeHash(&Values[0]), GetTypeHash(&Values[1]));
}

TEST(Host_Tuple, TemplateHelpersMoveSwapAndGuard)
{
    FString A(TEXT("a"));
    FString B(TEXT("b"));
    Swap(A, B);
    EXPECT_EQ(A, TEXT("b"));
    FString Taken = MoveTemp(A);
    EXPECT_EQ(Taken, TEXT("b"));
    EXPECT_EQ(Exchange(B, FString(TEXT("new"))), TEXT("a"));
    EXPECT_EQ(B, TEXT("new"));
    int32 Depth = 1;
    {
        // The guard sets 5 and puts 1 back when the scope closes.
        TGuardValue<int32> Guard(Depth, 5);
        EXPECT_EQ(Depth, 5);
        EXPECT_EQ(Guard.GetOriginalValue(), 1);
    }
    EXPECT_EQ(Depth, 1);
}

TEST(Host_Tuple, QualifiedHashLookupFindsEngineTypes)
{
    // The leading :: turns off argument-dependent lookup, so the overload must be visible in the
    // global namespace. Spellings that differ in case must share a hash.
    EXPECT_EQ(::GetTypeHash(FString(TEXT("Abc"))), ::GetTypeHash(FString(TEXT("aBC"))));
}
