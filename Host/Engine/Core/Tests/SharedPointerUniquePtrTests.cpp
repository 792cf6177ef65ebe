/*
 * Checks that TUniquePtr destroys its object exactly once as ownership passes through a move, a
 * release and a reset, that new arrays start at zero, and that dereferencing null ends the
 * process.
 */
#include "Templates/UniquePtr.h"

#include <gtest/gtest.h>

namespace
{
    struct FBase
    {
        explicit FBase(int32& InDestroyed) : Destroyed(InDestroyed) {}
        virtual ~FBase() { ++Destroyed; }
        int32& Destroyed;
    };

    struct FDerived : FBase
    {
        using FBase::FBase;
    };
}

TEST(Host_UniquePtr, OwnershipMovesAndEndsOnce)
{
    int32 Destroyed = 0;
    TUniquePtr<FBase> Owner = MakeUnique<FDerived>(Destroyed);
    TUniquePtr<FBase> Next = MoveTemp(Owner);
    EXPECT_FALSE(Owner.IsValid());
    EXPECT_TRUE(Next.IsValid());
    EXPECT_EQ(Destroyed, 0);

    // Release gives up the object without destroying it. Until Reset takes it back nothing owns
    // it, and it would leak.
    FBase* Released = Next.Release();
    EXPECT_TRUE(Next == nullptr);
    EXPECT_EQ(Destroyed, 0);

    Next.Reset(Released);
    Next = nullptr;
    EXPECT_EQ(Destroyed, 1);
}

TEST(Host_UniquePtr, ArraysAreValueInitialised)
{
    TUniquePtr<int32[]> Numbers = MakeUnique<int32[]>(4);
    EXPECT_EQ(Numbers[0] + Numbers[3], 0);
    Numbers[2] = 9;
    EXPECT_EQ(Numbers.Get()[2], 9);
}

TEST(Host_UniquePtr, DereferencingNullStopsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TUniquePtr<int32> Null;
    EXPECT_DEATH((void)*Null, "Assertion failed: Storage != nullptr");
}
