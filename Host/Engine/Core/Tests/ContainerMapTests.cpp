/*
 * Checks TMap: lookup and replacement, removal, sorting, iteration, copies and moves. Iteration
 * order is part of what is tested: pairs come back in the order they were added, a replaced value
 * keeps its place, and a key removed and added again goes to the end. KeysOf reads that order out
 * as an array for comparison. Text keys match without regard to case, and a key type of its own
 * brings an equality operator and a GetTypeHash.
 */
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

namespace
{
    template <typename KeyType, typename ValueType>
    TArray<KeyType> KeysOf(const TMap<KeyType, ValueType>& Map)
    {
        TArray<KeyType> Keys;
        Map.GetKeys(Keys);
        return Keys;
    }

    // A key type of a module, hashed through its own GetTypeHash found by argument-dependent lookup.
    namespace HostMapTest
    {
        struct FGridCell
        {
            int32 X = 0;
            int32 Y = 0;

            bool operator==(const FGridCell& Other) const
            {
                return X == Other.X && Y == Other.Y;
            }
        };

        uint32 GetTypeHash(const FGridCell& Cell)
        {
            // The leading :: is needed because the GetTypeHash of this namespace hides the global
            // ones, and an int32 argument brings no namespace of its own to search. Equal cells
            // must hash equally, which holds as both use X and Y.
            return HashCombine(::GetTypeHash(Cell.X), ::GetTypeHash(Cell.Y));
        }
    }
}

TEST(Host_Map, IteratesInInsertionOrderAfterRemovals)
{
    struct FCase
    {
        TArray<int32> Added;
        TArray<int32> Removed;
        TArray<int32> AddedAfter;
        TArray<int32> Expected;
    };
    // The fourth case removes 3 and adds it again, which moves it to the end. The last removes a
    // key that is not there and adds 2 a second time, which must leave the order alone.
    const FCase Cases[] = {
        {{5, 3, 9, 1}, {}, {}, {5, 3, 9, 1}},
        {{5, 3, 9, 1}, {3}, {}, {5, 9, 1}},
        {{5, 3, 9, 1}, {5, 1}, {7}, {3, 9, 7}},
        {{5, 3, 9, 1}, {3}, {3}, {5, 9, 1, 3}},
        {{5, 3, 9, 1}, {5, 3, 9, 1}, {2, 4}, {2, 4}},
        {{1, 2, 3}, {42}, {2}, {1, 2, 3}},
    };
    for (const FCase& Case : Cases)
    {
        TMap<int32, FString> Map;
        for (const int32 Key : Case.Added)
        {
            Map.Add(Key, FString::FromInt(Key));
        }
        for (const int32 Key : Case.Removed)
        {
            Map.Remove(Key);
        }
        for (const int32 Key : Case.AddedAfter)
        {
            Map.Add(Key, FString::FromInt(Key));
        }
        EXPECT_EQ(KeysOf(Map), Case.Expected);
        for (const TPair<int32, FString>& Pair : Map)
        {
            EXPECT_EQ(Pair.Value, FString::FromInt(Pair.Key));
        }
    }
}

TEST(Host_Map, KeepsOrderThroughManyRemovalsAndCompaction)
{
    TMap<int32, int32> Map;
    TArray<int32> Expected;
    for (int32 Key = 0; Key < 5000; ++Key)
    {
        Map.Add(Key, Key * 2);
    }
    for (int32 Key = 0; Key < 5000; ++Key)
    {
        // Keeps the multiples of three: 1667 of the 5000 keys stay and 3333 go, so the later
        // additions meet a map with many removals behind it.
        if (Key % 3 != 0)
        {
            EXPECT_EQ(Map.Remove(Key), 1);
        }
    }
    for (int32 Key = 5000; Key < 8000; ++Key)
    {
        Map.Add(Key, Key * 2);
    }
    // Builds the expected order on its own: survivors first, ascending, then the 3000 later keys,
    // 4667 in all.
    for (int32 Key = 0; Key < 8000; ++Key)
    {
        if (Key >= 5000 || Key % 3 == 0)
        {
            Expected.Add(Key);
        }
    }
    EXPECT_EQ(KeysOf(Map), Expected);
    EXPECT_EQ(Map.Num(), Expected.Num());
    for (const int32 Key : Expected)
    {
        // Stops the test on a missing key, since the next line dereferences the result.
        ASSERT_NE(Map.Find(Key), nullptr);
        EXPECT_EQ(*Map.Find(Key), Key * 2);
    }
    EXPECT_EQ(Map.Find(1), nullptr);
}

TEST(Host_Map, AddReplacesTheValueInPlace)
{
    TMap<FString, int32> Map;
    int32& First = Map.Add(TEXT("Zoop"), 1);
    EXPECT_EQ(First, 1);
    Map.Add(TEXT("Circle"), 2);
    // "ZOOP" equals "Zoop", so the value is replaced and the count stays at 2.
    EXPECT_EQ(Map.Add(TEXT("ZOOP"), 3), 3);
    EXPECT_EQ(Map.Num(), 2);
    EXPECT_EQ(KeysOf(Map), (TArray<FString>{TEXT("Zoop"), TEXT("Circle")}));
    EXPECT_EQ(Map[TEXT("zoop")], 3);
    EXPECT_EQ(Map.FindOrAdd(TEXT("Align")), 0);
    Map.FindOrAdd(TEXT("Align")) = 9;
    // The key exists by now, so the offered 100 is ignored.
    EXPECT_EQ(Map.FindOrAdd(TEXT("align"), 100), 9);
    EXPECT_EQ(Map.Emplace(TEXT("Parallel"), 4), 4);
    EXPECT_EQ(Map.FindRef(TEXT("Parallel")), 4);
    // FindRef answers a default value for a missing key without adding it, as the next line
    // confirms.
    EXPECT_EQ(Map.FindRef(TEXT("Missing")), 0);
    EXPECT_EQ(Map.Find(TEXT("Missing")), nullptr);
    EXPECT_EQ(Map.FindChecked(TEXT("circle")), 2);
    // FindKey goes from value to key, the reverse of Find.
    ASSERT_NE(Map.FindKey(9), nullptr);
    EXPECT_EQ(*Map.FindKey(9), TEXT("Align"));
    EXPECT_EQ(Map.FindKey(77), nullptr);
    EXPECT_TRUE(Map.Contains(TEXT("PARALLEL")));
    EXPECT_EQ(Map.Remove(TEXT("parallel")), 1);
    EXPECT_EQ(Map.Remove(TEXT("parallel")), 0);
    int32 Removed = 0;
    EXPECT_TRUE(Map.RemoveAndCopyValue(TEXT("Align"), Removed));
    EXPECT_EQ(Removed, 9);
    EXPECT_FALSE(Map.IsEmpty());
    Map.Empty();
    EXPECT_TRUE(Map.IsEmpty());
    EXPECT_EQ(Map.Num(), 0);
}

TEST(Host_Map, MissingKeysAbortWhereAKeyIsRequired)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TMap<FName, int32> Map;
    Map.Add(FName(TEXT("HostMapPresent")), 1);
    // The index operator requires the key even on the left of an assignment, unlike that of
    // std::map, which would add it.
    EXPECT_DEATH(Map[FName(TEXT("HostMapAbsent"))] = 2, "Key not found in map");
    EXPECT_DEATH(Map.FindChecked(FName(TEXT("HostMapAbsent"))), "Key not found in map");
}

TEST(Host_Map, GeneratesKeysAndValues)
{
    // B comes before A so that insertion order cannot be mistaken for sorted order.
    const TMap<FName, int32> Map = {{FName(TEXT("HostMapB")), 2}, {FName(TEXT("HostMapA")), 1}};
    TArray<FName> Keys;
    Map.GenerateKeyArray(Keys);
    EXPECT_EQ(Keys, (TArray<FName>{FName(TEXT("HostMapB")), FName(TEXT("HostMapA"))}));
    TArray<int32> ValuesArray;
    Map.GenerateValueArray(ValuesArray);
    EXPECT_EQ(ValuesArray, (TArray<int32>{2, 1}));
    TSet<FName> KeySet;
    EXPECT_EQ(Map.GetKeys(KeySet), 2);
    EXPECT_TRUE(KeySet.Contains(FName(TEXT("HostMapA"))));
}

TEST(Host_Map, SortsByKeyOrValue)
{
    TMap<FString, int32> Map;
    Map.Add(TEXT("c"), 1);
    Map.Add(TEXT("a"), 3);
    Map.Add(TEXT("b"), 2);
    // A removal and a later addition come before the sorts, so they run on a map with a changed
    // history.
    Map.Remove(TEXT("b"));
    Map.Add(TEXT("d"), 0);
    Map.KeySort([](const FString& A, const FString& B) { return A < B; });
    EXPECT_EQ(KeysOf(Map), (TArray<FString>{TEXT("a"), TEXT("c"), TEXT("d")}));
    Map.ValueSort([](int32 A, int32 B) { return A < B; });
    EXPECT_EQ(KeysOf(Map), (TArray<FString>{TEXT("d"), TEXT("c"), TEXT("a")}));
    // Sorting moves the pairs, and lookup by key must still reach the right one afterwards.
    EXPECT_EQ(Map.FindRef(TEXT("a")), 3);
}

TEST(Host_Map, IteratorRemovesTheCurrentPair)
{
    TMap<int32, int32> Map;
    for (int32 Key = 0; Key < 10; ++Key)
    {
        Map.Add(Key, Key * Key);
    }
    for (auto It = Map.CreateIterator(); It; ++It)
    {
        if (It.Key() % 2 == 1)
        {
            // The loop still advances after a removal, and must then reach the next key without
            // skipping it.
            It.RemoveCurrent();
        }
        else
        {
            It.Value() += 1;
        }
    }
    EXPECT_EQ(KeysOf(Map), (TArray<int32>{0, 2, 4, 6, 8}));
    // The loop added 1 to the square of each surviving key: 4 * 4 + 1.
    EXPECT_EQ(Map.FindRef(4), 17);
    int32 Sum = 0;
    for (auto It = Map.CreateConstIterator(); It; ++It)
    {
        Sum += It->Value;
    }
    EXPECT_EQ(Sum, 1 + 5 + 17 + 37 + 65);
    // Binding by reference makes the assignment reach the pair in the map and not a copy.
    for (auto& [Key, Value] : Map)
    {
        Value = Key;
    }
    EXPECT_EQ(Map.FindRef(8), 8);
}

TEST(Host_Map, FindsKeysThroughTheirOwnHash)
{
    TMap<HostMapTest::FGridCell, FString> Cells;
    Cells.Add({1, 2}, TEXT("pillar"));
    Cells.Add({2, 1}, TEXT("wall"));
    ASSERT_NE(Cells.Find({1, 2}), nullptr);
    EXPECT_EQ(*Cells.Find({1, 2}), TEXT("pillar"));
    EXPECT_EQ(Cells.Find({3, 3}), nullptr);

    TMap<TPair<int32, int32>, int32> Pairs;
    Pairs.Add(TPair<int32, int32>(1, 2), 12);
    EXPECT_EQ(Pairs.FindRef(TPair<int32, int32>(1, 2)), 12);
    // Swapped members form a different key, so the lookup finds nothing and answers 0.
    EXPECT_EQ(Pairs.FindRef(TPair<int32, int32>(2, 1)), 0);

    enum class EMode : uint8
    {
        Zoop,
        Circle
    };
    // A scoped enum can be a key without a GetTypeHash written for it here.
    TMap<EMode, const void*> ByEnum;
    ByEnum.Add(EMode::Circle, &Pairs);
    EXPECT_EQ(ByEnum.FindRef(EMode::Circle), &Pairs);
    EXPECT_EQ(ByEnum.FindRef(EMode::Zoop), nullptr);
}

TEST(Host_Map, CopiesAndComparesIgnoringOrder)
{
    TMap<int32, FString> Map = {{1, TEXT("one")}, {2, TEXT("two")}};
    TMap<int32, FString> Copy = Map;
    Copy.Add(3, TEXT("three"));
    EXPECT_EQ(Map.Num(), 2);
    EXPECT_EQ(Copy.Num(), 3);
    TMap<int32, FString> Reordered = {{2, TEXT("two")}, {1, TEXT("one")}};
    // Equality looks at the pairs and not at the order they were added in.
    EXPECT_TRUE(Map == Reordered);
    EXPECT_FALSE(Map == Copy);
    TMap<int32, FString> Moved = MoveTemp(Copy);
    EXPECT_EQ(Moved.Num(), 3);
    Map.Append(Moved);
    // Keys 1 and 2 were present and keep their places; 3 is new and goes last.
    EXPECT_EQ(KeysOf(Map), (TArray<int32>{1, 2, 3}));
}

TEST(Host_Map, MovedFromMapIsEmpty)
{
    TMap<FString, int32> Source;
    Source.Add(TEXT("a"), 1);
    Source.Add(TEXT("b"), 2);

    TMap<FString, int32> Moved(MoveTemp(Source));
    TMap<FString, int32> Assigned;
    // Together with the line before last this covers both move construction and move assignment,
    // each of which must leave its source with no pairs.
    Assigned = MoveTemp(Moved);

    EXPECT_EQ(Source.Num(), 0);
    EXPECT_EQ(Moved.Num(), 0);
    EXPECT_EQ(Assigned.Num(), 2);
    // Lookup in the moved-from map must find nothing left of its old keys, and the map must take
    // new pairs again.
    EXPECT_FALSE(Source.Contains(TEXT("a")));
    Source.Add(TEXT("c"), 3);
    EXPECT_EQ(Source.Num(), 1);
}
