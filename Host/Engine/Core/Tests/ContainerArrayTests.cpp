/*
 * Checks TArray and its views: bounds, growth, insertion, removal, search, sorting, iteration and
 * capacity. Most tests compare whole arrays, so the order of the elements counts as well as their
 * values. FTracked counts its live instances in one static that belongs to the process, so the
 * lifetime test needs it at zero on entry and must bring it back to zero. Several tests hand an
 * array a reference to its own element, where moving the storage could spoil the argument in
 * mid-call.
 */
#include "Algo/Reverse.h"
#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // Counts live objects so that leaks and double destruction show up as a wrong count.
    struct FTracked
    {
        static inline int32 Live = 0;
        int32 Value = 0;

        FTracked(int32 InValue = 0) : Value(InValue)
        {
            ++Live;
        }
        FTracked(const FTracked& Other) : Value(Other.Value)
        {
            ++Live;
        }
        FTracked(FTracked&& Other) noexcept : Value(Other.Value)
        {
            // Marks the source so that reading a moved-from element shows up as -1. The source
            // still counts as live until its own destructor runs.
            Other.Value = -1;
            ++Live;
        }
        // Assignment creates no object, so Live stays as it is.
        FTracked& operator=(const FTracked&) = default;
        FTracked& operator=(FTracked&&) = default;
        ~FTracked()
        {
            --Live;
        }
        bool operator==(const FTracked& Other) const
        {
            return Value == Other.Value;
        }
    };

    TArray<int32> Values(const TArray<FTracked>& Array)
    {
        TArray<int32> Result;
        for (const FTracked& Element : Array)
        {
            Result.Add(Element.Value);
        }
        return Result;
    }
}

TEST(Host_Array, IndexOutsideTheArrayAborts)
{
    // The threadsafe style runs the test binary again for each death check instead of continuing
    // from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TArray<int32> Array = {1, 2, 3};
    EXPECT_DEATH(Array[3] = 0, "Array index out of bounds: 3 from an array of size 3");
    EXPECT_DEATH(Array[-1] = 0, "Array index out of bounds: -1 from an array of size 3");
    // The first index is valid, but the range covers 2 and 3 and so ends past the last element.
    EXPECT_DEATH(Array.RemoveAt(2, 2), "Array index out of bounds");
    // Inserting at 3, the size, would append; 4 would leave a gap.
    EXPECT_DEATH(Array.Insert(9, 4), "Array index out of bounds: 4 from an array of size 3");
    EXPECT_DEATH(TArray<int32>().Last(), "Array index out of bounds: -1 from an array of size 0");
    EXPECT_DEATH(TArray<int32>().Pop(), "Array index out of bounds");
    EXPECT_DEATH(Array.SetNum(-1), "Invalid array size: -1");
}

TEST(Host_Array, BoolArraysHaveRealStorage)
{
    TArray<bool> Flags = {true, false, true};
    Flags.Add(false);
    // A plain bool pointer needs one addressable bool for each element, which a packed form such
    // as std::vector<bool> cannot give.
    bool* Data = Flags.GetData();
    ASSERT_NE(Data, nullptr);
    EXPECT_TRUE(Data[0]);
    EXPECT_FALSE(Data[1]);
    Data[1] = true;
    EXPECT_TRUE(Flags[1]);
    EXPECT_EQ(Flags.GetTypeSize(), sizeof(bool));
    bool& First = Flags[0];
    First = false;
    EXPECT_FALSE(Flags[0]);
}

TEST(Host_Array, AddsAndReportsIndices)
{
    TArray<FString> Array;
    EXPECT_EQ(Array.Add(TEXT("a")), 0);
    EXPECT_EQ(Array.Emplace(TEXT("b")), 1);
    // FString equality ignores case, so "A" matches "a" and its index 0 comes back with nothing
    // added.
    EXPECT_EQ(Array.AddUnique(TEXT("A")), 0);
    EXPECT_EQ(Array.AddUnique(TEXT("c")), 2);
    // Adding several elements returns the index of the first new one.
    EXPECT_EQ(Array.AddDefaulted(2), 3);
    EXPECT_EQ(Array.Num(), 5);
    EXPECT_TRUE(Array[4].IsEmpty());
    Array.Push(TEXT("z"));
    EXPECT_EQ(Array.Top(), TEXT("z"));
    // Last counts back from the end: 0 is "z" and 1 is the empty string before it.
    EXPECT_EQ(Array.Last(1), TEXT(""));
    EXPECT_EQ(Array.Pop(), TEXT("z"));
    EXPECT_EQ(Array.Num(), 5);

    TArray<int32> Numbers;
    EXPECT_EQ(Numbers.AddZeroed(3), 0);
    EXPECT_EQ(Numbers, (TArray<int32>{0, 0, 0}));
    Numbers.AddDefaulted();
    EXPECT_EQ(Numbers.Last(), 0);
    EXPECT_EQ(Numbers.AddUninitialized(2), 4);
    EXPECT_EQ(Numbers.Num(), 6);
    EXPECT_GE(Numbers.Max(), 6);
}

TEST(Host_Array, AddingAnOwnElementSurvivesGrowth)
{
    TArray<FString> Array = {TEXT("first")};
    // Drops the spare capacity, so that the first Add has to grow while its argument refers to an
    // element in the old storage.
    Array.Shrink();
    for (int32 Round = 0; Round < 20; ++Round)
    {
        Array.Add(Array[0]);
        // The argument sits in the range that shifts up to make room at the front, so its value
        // has to survive the shift.
        Array.Insert(Array.Last(), 0);
    }
    Array.Append(Array);
    for (const FString& Element : Array)
    {
        EXPECT_EQ(Element, TEXT("first"));
    }
    // One element and 20 rounds of two make 41, which appending the array to itself doubles to 82.
    EXPECT_EQ(Array.Num(), 82);
}

TEST(Host_Array, InsertsAndAppends)
{
    TArray<int32> Array = {1, 5};
    Array.Insert(3, 1);
    Array.Insert({2}, 1);
    Array.Insert(TArray<int32>{4}, 3);
    // Index 5 equals the current size, which is allowed and appends.
    Array.EmplaceAt(5, 6);
    Array.Append({7, 8});
    const int32 More[] = {9, 10};
    Array.Append(More, 2);
    Array += TArray<int32>{11};
    EXPECT_EQ(Array, (TArray<int32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The source is the array's own last two elements, 10 and 11, which the insertion at the front
    // moves.
    Array.Insert(Array.GetData() + 9, 2, 0);
    EXPECT_EQ(Array[0], 10);
    EXPECT_EQ(Array[1], 11);
}

TEST(Host_Array, RemovesByIndexValueAndPredicate)
{
    TArray<int32> Array = {1, 2, 3, 2, 4, 2, 5};
    EXPECT_EQ(Array.Remove(2), 3);
    EXPECT_EQ(Array, (TArray<int32>{1, 3, 4, 5}));
    EXPECT_EQ(Array.Remove(9), 0);
    Array.RemoveAt(1);
    EXPECT_EQ(Array, (TArray<int32>{1, 4, 5}));
    Array = {1, 2, 3, 4, 5, 6};
    // The last element fills the hole instead of the tail sliding down, so 6 lands at index 1 and
    // the order changes.
    Array.RemoveAtSwap(1);
    EXPECT_EQ(Array, (TArray<int32>{1, 6, 3, 4, 5}));
    // Removing 1 and 6 leaves two holes at the front, which the last two elements, 4 and 5, fill
    // in turn.
    Array.RemoveAtSwap(0, 2);
    EXPECT_EQ(Array, (TArray<int32>{4, 5, 3}));
    Array = {1, 2, 1, 2};
    EXPECT_EQ(Array.RemoveSingle(2), 1);
    EXPECT_EQ(Array, (TArray<int32>{1, 1, 2}));
    EXPECT_EQ(Array.RemoveAll([](int32 Value) { return Value == 1; }), 2);
    EXPECT_EQ(Array, (TArray<int32>{2}));
    Array = {1, 2, 3, 4};
    EXPECT_EQ(Array.RemoveAllSwap([](int32 Value) { return Value % 2 == 0; }), 2);
    // The swapping form promises no order, so only the count and the absence of a removed value
    // are checked.
    EXPECT_EQ(Array.Num(), 2);
    EXPECT_FALSE(Array.Contains(2));
    EXPECT_EQ(Array.RemoveSwap(1), 1);
    EXPECT_EQ(Array, (TArray<int32>{3}));

    TArray<int32> Own = {7, 8, 7};
    // The argument refers to slot 0. Once 8 slides into that slot, comparing through the reference
    // would look for 8 and keep the last 7.
    EXPECT_EQ(Own.Remove(Own[0]), 2);
    EXPECT_EQ(Own, (TArray<int32>{8}));
}

TEST(Host_Array, ManagesObjectLifetimes)
{
    // A count left over from elsewhere would make the sums below meaningless, so the test stops
    // here.
    ASSERT_EQ(FTracked::Live, 0);
    {
        TArray<FTracked> Array;
        for (int32 Index = 0; Index < 100; ++Index)
        {
            Array.Emplace(Index);
        }
        Array.Insert(FTracked(-5), 50);
        Array.RemoveAt(10, 20);
        Array.RemoveAtSwap(0, 3);
        // 101 elements less 20 and 3 make 78, and 27 of those are multiples of three, so 51 reach
        // the SetNum calls: the first one destroys and the second constructs.
        Array.RemoveAll([](const FTracked& Element) { return Element.Value % 3 == 0; });
        Array.SetNum(10);
        Array.SetNum(15);
        Array.SetNumZeroed(17);
        Array.Shrink();
        TArray<FTracked> Copy = Array;
        TArray<FTracked> Moved = MoveTemp(Copy);
        EXPECT_TRUE(Copy.IsEmpty());
        EXPECT_EQ(Values(Moved), Values(Array));
        // Both arrays hold 17 elements, so 34 objects must be live. The two that SetNumZeroed
        // added count too, and the emptied Copy adds none.
        EXPECT_EQ(FTracked::Live, Array.Num() + Moved.Num());
        Array.Empty(4);
        EXPECT_EQ(Array.Max(), 4);
        Moved.Reset();
        // Reset destroys the elements but keeps the storage, while Empty above resized it to the
        // requested 4.
        EXPECT_GE(Moved.Max(), 17);
        EXPECT_EQ(FTracked::Live, 0);
        Array.Init(FTracked(3), 5);
        EXPECT_EQ(Values(Array), (TArray<int32>{3, 3, 3, 3, 3}));
    }
    EXPECT_EQ(FTracked::Live, 0);
}

TEST(Host_Array, FindsByValueKeyAndPredicate)
{
    const TArray<FString> Array = {TEXT("Wall"), TEXT("Ramp"), TEXT("Wall"), TEXT("Pillar")};
    EXPECT_EQ(Array.Find(TEXT("wall")), 0);
    EXPECT_EQ(Array.FindLast(TEXT("Wall")), 2);
    // Starts at a value that is neither a hit nor INDEX_NONE, so the failed search has to write
    // the index itself.
    int32 Index = 99;
    EXPECT_FALSE(Array.Find(TEXT("Stair"), Index));
    EXPECT_EQ(Index, INDEX_NONE);
    EXPECT_TRUE(Array.FindLast(TEXT("Ramp"), Index));
    EXPECT_EQ(Index, 1);
    EXPECT_EQ(Array.IndexOfByKey(TEXT("Pillar")), 3);
    EXPECT_EQ(Array.IndexOfByPredicate([](const FString& Element) { return Element.Len() == 6; }), 3);
    EXPECT_EQ(Array.FindByKey(TEXT("Ramp")), &Array[1]);
    EXPECT_EQ(Array.FindByKey(TEXT("Stair")), nullptr);
    EXPECT_EQ(Array.FindByPredicate([](const FString& Element) { return Element.StartsWith(TEXT("P")); }), &Array[3]);
    EXPECT_TRUE(Array.ContainsByPredicate([](const FString& Element) { return Element == TEXT("RAMP"); }));
    EXPECT_EQ(Array.FilterByPredicate([](const FString& Element) { return Element == TEXT("Wall"); }).Num(), 2);
    EXPECT_TRUE(Array.IsValidIndex(3));
    EXPECT_FALSE(Array.IsValidIndex(4));
}

TEST(Host_Array, SortsAndReverses)
{
    TArray<int32> Numbers = {5, 2, 8, 1};
    Numbers.Sort();
    EXPECT_EQ(Numbers, (TArray<int32>{1, 2, 5, 8}));
    Numbers.Sort([](int32 A, int32 B) { return A > B; });
    EXPECT_EQ(Numbers, (TArray<int32>{8, 5, 2, 1}));
    Algo::Reverse(Numbers);
    EXPECT_EQ(Numbers, (TArray<int32>{1, 2, 5, 8}));

    struct FPiece
    {
        int32 Key;
        int32 Order;
    };
    TArray<FPiece> Pieces = {{2, 0}, {1, 1}, {2, 2}, {1, 3}};
    // The predicate looks at Key alone, so pieces with equal keys must keep their original order:
    // 1, 3 for key 1, then 0, 2 for key 2.
    Pieces.StableSort([](const FPiece& A, const FPiece& B) { return A.Key < B.Key; });
    EXPECT_EQ(Pieces[0].Order, 1);
    EXPECT_EQ(Pieces[1].Order, 3);
    EXPECT_EQ(Pieces[2].Order, 0);
    EXPECT_EQ(Pieces[3].Order, 2);

    // Arrays of pointers sort by the pointed-to values.
    int32 Three = 3, One = 1, Two = 2;
    TArray<int32*> Pointers = {&Three, &One, &Two};
    Pointers.Sort();
    EXPECT_EQ(Pointers, (TArray<int32*>{&One, &Two, &Three}));

    TArray<FString> Names = {TEXT("b"), TEXT("C"), TEXT("a")};
    Names.Sort();
    // Ordering ignores case; by character code "C" would come first.
    EXPECT_EQ(Names, (TArray<FString>{TEXT("a"), TEXT("b"), TEXT("C")}));
    Names.Swap(0, 2);
    EXPECT_EQ(Names[0], TEXT("C"));
}

TEST(Host_Array, IteratorRemovesTheCurrentElement)
{
    TArray<int32> Array = {1, 2, 3, 4, 5, 6};
    for (auto It = Array.CreateIterator(); It; ++It)
    {
        if (*It % 2 == 0)
        {
            // Removing 2 slides 3 into its place, so the iterator has to step back for the ++It of
            // the loop to land on 3 and not skip it.
            It.RemoveCurrent();
        }
    }
    EXPECT_EQ(Array, (TArray<int32>{1, 3, 5}));
    int32 Sum = 0;
    for (auto It = Array.CreateConstIterator(); It; ++It)
    {
        Sum += *It + It.GetIndex();
    }
    // The values 1 + 3 + 5 make 9 and the indices 0 + 1 + 2 make 3.
    EXPECT_EQ(Sum, 9 + 3);
}

TEST(Host_Array, SizesAndCapacity)
{
    TArray<int32> Array;
    EXPECT_EQ(Array.GetData(), nullptr);
    Array.Reserve(10);
    EXPECT_EQ(Array.Max(), 10);
    EXPECT_EQ(Array.Num(), 0);
    Array.SetNumZeroed(4);
    EXPECT_EQ(Array, (TArray<int32>{0, 0, 0, 0}));
    Array.SetNum(2);
    EXPECT_EQ(Array.Num(), 2);
    Array.SetNumUninitialized(3);
    EXPECT_EQ(Array.Num(), 3);
    Array.Empty();
    EXPECT_EQ(Array.Max(), 0);

    // A unique_ptr cannot be copied, so adding, growing and taking over have to work by moves
    // alone.
    TArray<std::unique_ptr<int32>> Owners;
    Owners.Add(std::make_unique<int32>(4));
    Owners.Emplace(new int32(5));
    TArray<std::unique_ptr<int32>> Taken = MoveTemp(Owners);
    EXPECT_EQ(*Taken[1], 5);
}

TEST(Host_Array, ViewsSeeTheOwnersElements)
{
    TArray<int32> Array = {1, 2, 3, 4};
    TArrayView<int32> View = MakeArrayView(Array);
    View[0] = 10;
    EXPECT_EQ(Array[0], 10);
    // Start 1 and count 2 select {2, 3}, so the 4 behind the slice must not be found below.
    const TConstArrayView<int32> Slice = View.Slice(1, 2);
    EXPECT_EQ(Slice.Num(), 2);
    EXPECT_EQ(Slice[1], 3);
    EXPECT_TRUE(Slice.Contains(2));
    EXPECT_EQ(Slice.Find(4), INDEX_NONE);
    int32 Sum = 0;
    for (const int32 Value : TConstArrayView<int32>(Array))
    {
        Sum += Value;
    }
    // The 10 written through the view is part of the sum: 10 + 2 + 3 + 4.
    EXPECT_EQ(Sum, 19);
    const int32 Plain[] = {7, 8};
    EXPECT_EQ(MakeArrayView(Plain).Last(), 8);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)Slice[2], "Array index out of bounds: 2 from an array of size 2");
}

TEST(Host_Array, GetRefFormsPointIntoTheGrownArray)
{
    // Each add below outgrows the capacity, so a reference taken before the move would dangle.
    TArray<FString> Strings;
    Strings.Reserve(1);
    Strings.Add(TEXT("a"));
    Strings.AddDefaulted_GetRef() = TEXT("b");
    Strings.Shrink();
    Strings.Add_GetRef(FString(TEXT("c"))).Append(TEXT("!"));
    Strings.Shrink();
    Strings.Emplace_GetRef(TEXT("d")).Append(TEXT("?"));
    Strings.Shrink();
    TArray<int32> Numbers = {1};
    Numbers.Shrink();
    Numbers.AddZeroed_GetRef() = 5;

    // The edits went through the returned references, so one that pointed into old storage would
    // be missing here.
    EXPECT_EQ(Strings, (TArray<FString>{TEXT("a"), TEXT("b"), TEXT("c!"), TEXT("d?")}));
    EXPECT_EQ(Numbers, (TArray<int32>{1, 5}));
}
