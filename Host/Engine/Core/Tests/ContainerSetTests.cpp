/*
 * Exercises TSet through its public calls: adding, finding, removing, set algebra, iteration and
 * long reuse. Most results are read back through Array(), so the tests fix the order of elements
 * as well as their membership.
 */
#include "Containers/Set.h"
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

TEST(Host_Set, KeepsUniqueElementsInInsertionOrder)
{
    TSet<FString> Set;
    bool bAlreadyInSet = true;
    // The flag starts as true, so reading false afterwards proves that Add wrote to it.
    Set.Add(TEXT("Wall"), &bAlreadyInSet);
    EXPECT_FALSE(bAlreadyInSet);
    Set.Add(TEXT("Ramp"));
    Set.Add(TEXT("WALL"), &bAlreadyInSet);
    EXPECT_TRUE(bAlreadyInSet);
    Set.Emplace(TEXT("Pillar"));
    EXPECT_EQ(Set.Num(), 3);
    EXPECT_TRUE(Set.Contains(TEXT("ramp")));
    ASSERT_NE(Set.Find(TEXT("pillar")), nullptr);
    EXPECT_EQ(*Set.Find(TEXT("pillar")), TEXT("Pillar"));
    EXPECT_EQ(Set.Remove(TEXT("ramp")), 1);
    EXPECT_EQ(Set.Remove(TEXT("ramp")), 0);
    Set.Add(TEXT("Stair"));
    // Stair lands at the end, not in the place Ramp left free: removal must not disturb insertion
    // order.
    EXPECT_EQ(Set.Array(), (TArray<FString>{TEXT("WALL"), TEXT("Pillar"), TEXT("Stair")}));
    Set.Empty();
    EXPECT_TRUE(Set.IsEmpty());
}

TEST(Host_Set, CombinesSets)
{
    const TSet<int32> A = {1, 2, 3, 4};
    const TSet<int32> B = {3, 4, 5};
    EXPECT_EQ(A.Union(B).Array(), (TArray<int32>{1, 2, 3, 4, 5}));
    EXPECT_EQ(A.Intersect(B).Array(), (TArray<int32>{3, 4}));
    EXPECT_EQ(A.Difference(B).Array(), (TArray<int32>{1, 2}));
    EXPECT_TRUE(A.Includes(TSet<int32>{2, 4}));
    EXPECT_FALSE(A.Includes(B));

    TSet<int32> Grown;
    Grown.Append(TArray<int32>{5, 5, 6});
    Grown.Append(A);
    // The smallest value goes in last and stays last, which rules out sorting.
    Grown.Append({0});
    EXPECT_EQ(Grown.Array(), (TArray<int32>{5, 6, 1, 2, 3, 4, 0}));
}

TEST(Host_Set, IteratorRemovesTheCurrentElement)
{
    TSet<int32> Set = {1, 2, 3, 4, 5};
    for (auto It = Set.CreateIterator(); It; ++It)
    {
        if (*It > 3)
        {
            // 4 and 5 are neighbours, so removing 4 must still let ++It reach 5.
            It.RemoveCurrent();
        }
    }
    EXPECT_EQ(Set.Array(), (TArray<int32>{1, 2, 3}));
    int32 Sum = 0;
    for (const int32 Value : Set)
    {
        Sum += Value;
    }
    EXPECT_EQ(Sum, 6);
    const FSetElementId Id = Set.FindId(2);
    ASSERT_TRUE(Id.IsValidId());
    EXPECT_EQ(Set[Id], 2);
    EXPECT_FALSE(Set.FindId(9).IsValidId());
}

TEST(Host_Set, SurvivesChurn)
{
    TSet<int32> Set;
    for (int32 Round = 0; Round < 2000; ++Round)
    {
        Set.Add(Round);
        if (Round >= 10)
        {
            // From round 10 on, each round adds one value and drops the oldest. Round 1999 drops
            // 1989, leaving 1990 to 1999.
            EXPECT_EQ(Set.Remove(Round - 10), 1);
        }
    }
    TArray<int32> Expected;
    for (int32 Value = 1990; Value < 2000; ++Value)
    {
        Expected.Add(Value);
    }
    EXPECT_EQ(Set.Array(), Expected);
}
