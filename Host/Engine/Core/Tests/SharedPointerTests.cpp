/*
 * Checks the reference counting of TSharedPtr, TSharedRef and TWeakPtr through creation, moves,
 * casts, sharing from within the object, misuse and use from several threads. FTracked adds to an
 * integer owned by the test when it is destroyed, and the tests set that against the count the
 * pointers report. The integer is declared ahead of the pointers so that it outlives the objects
 * writing to it. The expected counts include each named owner and some temporaries, so adding a
 * local pointer to a test changes its numbers.
 */
#include "Templates/SharedPointer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
    struct FTracked
    {
        explicit FTracked(int32& InDestroyed, int32 InValue = 0) : Destroyed(InDestroyed), Value(InValue) {}
        // Virtual, so that an FDerivedTracked deleted through an FTracked pointer runs its whole
        // destructor chain. The counter still rises by one, as only this destructor touches it.
        virtual ~FTracked() { ++Destroyed; }

        int32& Destroyed;
        int32 Value;
    };

    struct FDerivedTracked : FTracked
    {
        using FTracked::FTracked;
        int32 Extra = 7;
    };

    // AsShared needs a shared pointer that already owns the object; called on an unowned one it
    // ends the process, as the misuse test shows.
    struct FSelfAware : TSharedFromThis<FSelfAware>
    {
        TSharedRef<FSelfAware> Me() { return AsShared(); }
    };
}

TEST(Host_SharedPointer, EachWayOfOwningDestroysTheObjectOnceWithTheLastReference)
{
    using FMaker = TSharedPtr<FTracked> (*)(int32&);
    // None of the lambdas captures anything, so they convert to the plain function pointer type
    // and fit in one array. The counter is passed in as an argument instead.
    const FMaker Makers[] = {
        [](int32& Destroyed) { return TSharedPtr<FTracked>(MakeShared<FTracked>(Destroyed)); },
        [](int32& Destroyed) { return TSharedPtr<FTracked>(MakeShareable(new FTracked(Destroyed))); },
        [](int32& Destroyed) { return TSharedPtr<FTracked>(new FTracked(Destroyed)); },
        [](int32& Destroyed) { return TSharedPtr<FTracked>(new FDerivedTracked(Destroyed)); },
        [](int32& Destroyed) {
            // This deleter takes the place of the default delete, so Destroyed reaches 1 only if
            // it is called, and called once.
            auto Deleter = [](FTracked* Object) { delete Object; };
            return TSharedPtr<FTracked>(MakeShareable(new FTracked(Destroyed), Deleter));
        },
    };
    for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Makers)); ++Index)
    {
        int32 Destroyed = 0;
        TSharedPtr<FTracked> First = Makers[Index](Destroyed);
        TSharedPtr<FTracked> Second = First;
        TWeakPtr<FTracked> Weak = First;
        // First and Second make 2; the weak pointer adds nothing to the shared count.
        EXPECT_EQ(First.GetSharedReferenceCount(), 2) << "maker " << Index;

        First.Reset();
        EXPECT_EQ(Destroyed, 0) << "maker " << Index;
        // The pinned pointer is a temporary that is gone by the end of the statement, which leaves
        // Second as the last owner.
        EXPECT_TRUE(Weak.Pin().IsValid()) << "maker " << Index;

        Second = nullptr;
        EXPECT_EQ(Destroyed, 1) << "maker " << Index;
        EXPECT_FALSE(Weak.IsValid()) << "maker " << Index;
        EXPECT_FALSE(Weak.Pin().IsValid()) << "maker " << Index;
    }
}

TEST(Host_SharedPointer, MovesLeaveTheSourceEmptyAndCopiesShareTheCount)
{
    int32 Destroyed = 0;
    TSharedPtr<FTracked> Source = MakeShared<FTracked>(Destroyed, 5);
    TSharedPtr<FTracked> Moved = MoveTemp(Source);
    EXPECT_FALSE(Source.IsValid());
    EXPECT_EQ(Source.GetSharedReferenceCount(), 0);
    ASSERT_TRUE(Moved.IsValid());
    EXPECT_TRUE(Moved.IsUnique());

    TSharedRef<FTracked> Ref = Moved.ToSharedRef();
    EXPECT_EQ(Ref->Value, 5);
    EXPECT_EQ(Ref.GetSharedReferenceCount(), 2);
    EXPECT_TRUE(Ref == Moved);

    const TSharedPtr<FTracked>& Alias = Moved;
    Moved = Alias;  // self-assignment keeps the object
    EXPECT_EQ(Destroyed, 0);
    EXPECT_EQ(Ref.GetSharedReferenceCount(), 2);
}

TEST(Host_SharedPointer, AssigningOverTheLastReferenceLetsTheOldObjectSeeTheNewValue)
{
    // The old object's destructor reads the pointer that owned it: it must already hold the new object.
    struct FWatcher
    {
        TSharedPtr<int32>* Owner = nullptr;
        int32 SeenOnDestruction = -1;
    };
    struct FReporter
    {
        explicit FReporter(FWatcher& InWatcher) : Watcher(InWatcher) {}
        // Records what the owning pointer holds at the moment of destruction, or 0 if it is null.
        // A remaining -1 would mean the destructor had not seen a new value.
        ~FReporter() { Watcher.SeenOnDestruction = Watcher.Owner->IsValid() ? **Watcher.Owner : 0; }
        FWatcher& Watcher;
    };

    FWatcher Watcher;
    TSharedPtr<int32> Slot = MakeShared<int32>(1);
    Watcher.Owner = &Slot;
    {
        // Reporter's own reference ends with the block. After that Slot holds the last one, so the
        // next assignment to Slot destroys the FReporter.
        TSharedPtr<FReporter> Reporter = MakeShared<FReporter>(Watcher);
        // The reporter is kept alive by an aliasing pointer that shares its count but points at an int.
        Slot = TSharedPtr<int32>(Reporter, &Watcher.SeenOnDestruction);
    }
    // Slot must take the new pointer before it drops the old count, so that the destructor reads
    // 42. Dropping first would show it a null pointer, recorded as 0, or the old target, which
    // still holds -1.
    Slot = MakeShared<int32>(42);
    EXPECT_EQ(Watcher.SeenOnDestruction, 42);
}

TEST(Host_SharedPointer, CastsShareOwnershipWithTheOriginal)
{
    int32 Destroyed = 0;
    TSharedRef<FTracked> Base = MakeShared<FDerivedTracked>(Destroyed);
    // The cast does no type check of its own; it is valid here because the object was made as an
    // FDerivedTracked.
    TSharedRef<FDerivedTracked> Derived = StaticCastSharedRef<FDerivedTracked>(Base);
    EXPECT_EQ(Derived->Extra, 7);
    EXPECT_EQ(Base.GetSharedReferenceCount(), 2);

    TSharedPtr<FTracked> BasePtr = Base;
    TSharedPtr<FDerivedTracked> DerivedPtr = StaticCastSharedPtr<FDerivedTracked>(BasePtr);
    TSharedPtr<const FDerivedTracked> ConstPtr = DerivedPtr;
    TSharedPtr<FDerivedTracked> MutablePtr = ConstCastSharedPtr<FDerivedTracked>(ConstPtr);
    TWeakPtr<FDerivedTracked> DerivedWeak = StaticCastWeakPtr<FDerivedTracked>(TWeakPtr<FTracked>(BasePtr));
    EXPECT_EQ(MutablePtr.Get(), &Derived.Get());
    EXPECT_EQ(DerivedWeak.Pin().Get(), &Derived.Get());
    // The six owners are Base, Derived, BasePtr, DerivedPtr, ConstPtr and MutablePtr. DerivedWeak
    // is not counted, and the pinned temporary is already gone.
    EXPECT_EQ(Base.GetSharedReferenceCount(), 6);

    EXPECT_FALSE(StaticCastSharedPtr<FDerivedTracked>(TSharedPtr<FTracked>()).IsValid());
    EXPECT_EQ(Destroyed, 0);
}

TEST(Host_SharedPointer, SharedFromThisHandsOutTheOwnersCount)
{
    TSharedPtr<FSelfAware> Owner = MakeShared<FSelfAware>();
    EXPECT_TRUE(Owner->DoesSharedInstanceExist());
    TSharedRef<FSelfAware> Again = Owner->Me();
    EXPECT_EQ(&Again.Get(), Owner.Get());
    EXPECT_EQ(Owner.GetSharedReferenceCount(), 2);

    TWeakPtr<FSelfAware> Weak = Owner->AsWeak();
    TSharedPtr<FSelfAware> ByNew(new FSelfAware());
    // ByNew and the temporary returned by AsShared make 2. Constructing from a raw pointer must
    // therefore link the object to its owner just as MakeShared does.
    EXPECT_EQ(ByNew->AsShared().GetSharedReferenceCount(), 2);

    FSelfAware Copy(*Owner);  // a copy is a new object that nobody owns
    EXPECT_FALSE(Copy.DoesSharedInstanceExist());

    Owner.Reset();
    EXPECT_TRUE(Weak.IsValid());
    // Again was the last owner of the first object after Owner.Reset, so pointing it at the second
    // object is what makes Weak expire.
    Again = ByNew.ToSharedRef();
    EXPECT_FALSE(Weak.IsValid());
}

TEST(Host_SharedPointer, WeakPointersCompareByTheLivingObject)
{
    TSharedPtr<int32> Object = MakeShared<int32>(3);
    TWeakPtr<int32> A = Object;
    TWeakPtr<int32> B = Object;
    EXPECT_TRUE(A == B);
    EXPECT_TRUE(A.HasSameObject(Object.Get()));
    // Kept only to be compared. After the Reset below it points at a destroyed object and must not
    // be dereferenced.
    int32* const Address = Object.Get();
    Object.Reset();
    EXPECT_TRUE(A == nullptr);
    EXPECT_FALSE(A.HasSameObject(Address));
}

TEST(Host_SharedPointer, MisuseStopsTheProcess)
{
    // In this style googletest runs the test program afresh for each death check instead of
    // carrying on in a forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TSharedPtr<int32> Null;
    EXPECT_DEATH(Null.ToSharedRef(), "ToSharedRef called on a null TSharedPtr");
    EXPECT_DEATH((void)*Null, "Assertion failed");
    FSelfAware Unowned;
    EXPECT_DEATH(Unowned.AsShared(), "AsShared called on an object that no shared pointer owns");
}

TEST(Host_SharedPointer, CountsHoldUpWhenThreadsCopyPinAndDropAtOnce)
{
    int32 Destroyed = 0;
    TSharedPtr<FTracked> Shared = MakeShared<FTracked>(Destroyed);
    const TWeakPtr<FTracked> Weak = Shared;
    std::atomic<int32> Pinned{0};
    std::vector<std::thread> Threads;
    for (int32 ThreadIndex = 0; ThreadIndex < 8; ++ThreadIndex)
    {
        // Copy is initialised here on the test's thread, so each worker owns a reference before
        // Shared is reset. That is why every Pin must succeed and the total is exactly 8 * 2000 =
        // 16000. The lambda is mutable because Copy.Reset changes a captured value.
        Threads.emplace_back([Copy = Shared, &Weak, &Pinned]() mutable {
            for (int32 Round = 0; Round < 2000; ++Round)
            {
                TSharedPtr<FTracked> Local = Copy;
                if (Weak.Pin())
                {
                    Pinned.fetch_add(1, std::memory_order_relaxed);
                }
            }
            Copy.Reset();
        });
    }
    // Dropped while workers may still be running, so the final release can fall to any thread.
    // Destroyed needs no atomic because it is read after the joins.
    Shared.Reset();
    for (std::thread& Thread : Threads)
    {
        Thread.join();
    }
    EXPECT_EQ(Destroyed, 1);
    EXPECT_EQ(Pinned.load(), 8 * 2000);
    EXPECT_FALSE(Weak.IsValid());
}
