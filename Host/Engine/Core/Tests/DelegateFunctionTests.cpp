/*
 * Tests the callable wrappers: TFunction copies its target, TUniqueFunction can own targets that
 * only move, and TFunctionRef merely refers to a callable owned elsewhere. Empty wrappers can be
 * detected, and calling one stops the process.
 */
#include "Templates/Function.h"

#include "Templates/UniquePtr.h"

#include <gtest/gtest.h>

namespace
{
    int32 Twice(int32 Value)
    {
        return Value * 2;
    }

    int32 ApplyTo(TFunctionRef<int32(int32)> Function, int32 Value)
    {
        return Function(Value);
    }
}

TEST(Host_Function, CopiesShareNothingAndEmptyOnesSaySo)
{
    int32 Calls = 0;
    // The counter is captured by value and changed inside the closure. Copy is made before the
    // first call, so its counter still stands at 0 and it returns 11 after Counting has reached
    // 12.
    TFunction<int32(int32)> Counting = [Calls](int32 Value) mutable { return Value + ++Calls; };
    TFunction<int32(int32)> Copy = Counting;
    EXPECT_EQ(Counting(10), 11);
    EXPECT_EQ(Counting(10), 12);
    EXPECT_EQ(Copy(10), 11);

    TFunction<int32(int32)> FromPointer = &Twice;
    EXPECT_EQ(FromPointer(4), 8);

    int32 (*NullPointer)(int32) = nullptr;
    // A null function pointer must count as empty, not as a bound target that crashes when called.
    const TFunction<int32(int32)> Empties[] = {TFunction<int32(int32)>(), nullptr, NullPointer};
    for (const TFunction<int32(int32)>& Empty : Empties)
    {
        EXPECT_FALSE(Empty.IsSet());
        EXPECT_TRUE(Empty == nullptr);
    }
    Copy.Reset();
    EXPECT_FALSE(Copy);
}

TEST(Host_Function, UniqueFunctionOwnsMoveOnlyState)
{
    TUniquePtr<int32> Owned = MakeUnique<int32>(5);
    // The captured TUniquePtr makes this lambda impossible to copy, so a TFunction could not hold
    // it.
    TUniqueFunction<int32()> Take = [Owned = MoveTemp(Owned)]() { return *Owned; };
    TUniqueFunction<int32()> Moved = MoveTemp(Take);
    EXPECT_FALSE(Take.IsSet());
    EXPECT_EQ(Moved(), 5);

    TFunction<int32()> Copyable = []() { return 6; };
    TUniqueFunction<int32()> FromCopyable = Copyable;
    EXPECT_EQ(FromCopyable(), 6);
    EXPECT_TRUE(Copyable.IsSet());
}

TEST(Host_Function, FunctionRefCallsWhatItRefersTo)
{
    int32 Offset = 1;
    auto AddOffset = [&Offset](int32 Value) { return Value + Offset; };
    EXPECT_EQ(ApplyTo(AddOffset, 2), 3);
    // The lambda refers to Offset and the wrapper refers to the lambda, so the new value shows in
    // the next call.
    Offset = 10;
    EXPECT_EQ(ApplyTo(AddOffset, 2), 12);

    TFunction<int32(int32)> Wrapped = &Twice;
    EXPECT_EQ(ApplyTo(Wrapped, 21), 42);
    EXPECT_EQ(ApplyTo(&Twice, 3), 6);
}

TEST(Host_Function, CallingAnEmptyFunctionStopsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TFunction<void()> Empty;
    TUniqueFunction<void()> EmptyUnique;
    EXPECT_DEATH(Empty(), "Attempting to call an unbound TFunction");
    EXPECT_DEATH(EmptyUnique(), "Attempting to call an unbound TUniqueFunction");
}
