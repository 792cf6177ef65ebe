/*
 * Exercises single-cast delegates from binding to call: parameters must arrive before the payload,
 * binding to null must leave nothing to run, and a binding to a shared object must stop running
 * once that object is gone. It also covers a call that unbinds its own delegate while running, and
 * copies that keep separate state. The tests share two delegate types, one returning a number and
 * one returning nothing, and each test builds its own delegates and objects, so their order does
 * not matter.
 */
#include "Delegates/Delegate.h"

#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

DECLARE_DELEGATE_RetVal_OneParam(int32, FHostTestCombine, int32);
DECLARE_DELEGATE_OneParam(FHostTestNotify, const FString&);

namespace
{
    int32 CombineStatic(int32 Value, int32 Payload)
    {
        // The factor of ten makes the argument order visible: value 3 with payload 4 gives 34,
        // while swapped arguments would give 43.
        return Value * 10 + Payload;
    }

    // Deriving from TSharedFromThis lets CreateSP start from a plain pointer and still find the
    // shared owner, which the "shared from this" case relies on.
    struct FCombiner : TSharedFromThis<FCombiner>
    {
        int32 Combine(int32 Value, int32 Payload) const { return Value * 10 + Payload; }
        int32 Calls = 0;
        void Count(const FString&) { ++Calls; }
    };
}

TEST(Host_Delegate, EveryKindOfBindingPassesParametersThenPayload)
{
    FCombiner Raw;
    TSharedRef<FCombiner> Shared = MakeShared<FCombiner>();
    struct FCase
    {
        const char* Kind;
        FHostTestCombine Delegate;
    };
    // The delegate type declares one parameter, so the 4 is stored when binding and handed over
    // after the value given to Execute.
    const FCase Cases[] = {
        {"static", FHostTestCombine::CreateStatic(&CombineStatic, 4)},
        {"lambda", FHostTestCombine::CreateLambda([](int32 Value, int32 Payload) { return Value * 10 + Payload; }, 4)},
        {"raw", FHostTestCombine::CreateRaw(&Raw, &FCombiner::Combine, 4)},
        {"shared ref", FHostTestCombine::CreateSP(Shared, &FCombiner::Combine, 4)},
        {"shared from this", FHostTestCombine::CreateSP(&Shared.Get(), &FCombiner::Combine, 4)},
        {"thread-safe shared", FHostTestCombine::CreateThreadSafeSP(Shared, &FCombiner::Combine, 4)},
        {"shared lambda",
         FHostTestCombine::CreateSPLambda(Shared, [](int32 Value, int32 Payload) { return Value * 10 + Payload; }, 4)},
    };
    for (const FCase& Case : Cases)
    {
        ASSERT_TRUE(Case.Delegate.IsBound()) << Case.Kind;
        EXPECT_EQ(Case.Delegate.Execute(3), 34) << Case.Kind;
        EXPECT_TRUE(Case.Delegate.GetHandle().IsValid()) << Case.Kind;
    }
    // These indices follow the order of the table: 2 is the raw binding, 3 the shared ref and 1
    // the lambda. The lambda has no object, and that must not count as a match for null.
    EXPECT_TRUE(Cases[2].Delegate.IsBoundToObject(&Raw));
    EXPECT_TRUE(Cases[3].Delegate.IsBoundToObject(&Shared.Get()));
    EXPECT_FALSE(Cases[1].Delegate.IsBoundToObject(nullptr));
}

TEST(Host_Delegate, BindingToNothingLeavesTheDelegateUnbound)
{
    // The nulls need their full types, because the Create functions deduce the signature and the
    // class from them.
    int32 (*NullFunction)(int32, int32) = nullptr;
    FCombiner* NullObject = nullptr;
    const FHostTestCombine Cases[] = {
        FHostTestCombine(),
        FHostTestCombine::CreateStatic(NullFunction, 1),
        FHostTestCombine::CreateRaw(NullObject, &FCombiner::Combine, 1),
        FHostTestCombine::CreateSP(NullObject, &FCombiner::Combine, 1),
    };
    for (const FHostTestCombine& Delegate : Cases)
    {
        EXPECT_FALSE(Delegate.IsBound());
        EXPECT_FALSE(Delegate.GetHandle().IsValid());
    }
    FHostTestNotify Notify;
    EXPECT_FALSE(Notify.ExecuteIfBound(TEXT("nobody")));
}

TEST(Host_Delegate, SharedBindingIsSkippedOnceItsObjectIsGone)
{
    TSharedPtr<FCombiner> Object = MakeShared<FCombiner>();
    FHostTestNotify Notify;
    Notify.BindSP(Object.ToSharedRef(), &FCombiner::Count);
    EXPECT_TRUE(Notify.ExecuteIfBound(TEXT("first")));
    EXPECT_EQ(Object->Calls, 1);

    // A weak pointer watches from outside: if the binding held a strong reference, this would stay
    // valid after the Reset.
    const TWeakPtr<FCombiner> Weak = Object;
    Object.Reset();
    EXPECT_FALSE(Weak.IsValid());  // the binding does not keep the object alive
    EXPECT_FALSE(Notify.IsBound());
    EXPECT_FALSE(Notify.ExecuteIfBound(TEXT("second")));
    EXPECT_TRUE(Notify.GetHandle().IsValid());  // still bound, to nothing that can run

    // The threadsafe style runs the death statement in a freshly started copy of the test program
    // instead of a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Notify.Execute(TEXT("third")), "Execute called on a delegate whose object is gone");
}

TEST(Host_Delegate, CallHoldsTheObjectAndTheBindingAlive)
{
    // The call drops the last outside reference to its object and unbinds its own delegate; both must live on
    // until the call returns (the sanitizers catch it if they do not).
    struct FSelfDropping
    {
        TSharedPtr<FSelfDropping>* Owner = nullptr;
        FHostTestNotify* Delegate = nullptr;
        FString Seen;
        void Drop(const FString& Text)
        {
            // From here on only the running call can keep this object alive, and after Unbind only
            // the call keeps the binding. The write to Seen comes last because it touches the
            // object after both have been let go.
            Owner->Reset();
            Delegate->Unbind();
            Seen = Text;
        }
    };
    FHostTestNotify Delegate;
    TSharedPtr<FSelfDropping> Owner = MakeShared<FSelfDropping>();
    // The object gets the address of the local shared pointer, not a copy of it. A copy would be a
    // strong reference to itself, and the Reset in Drop would then release nothing.
    Owner->Owner = &Owner;
    Owner->Delegate = &Delegate;
    Delegate.BindSP(Owner.ToSharedRef(), &FSelfDropping::Drop);
    EXPECT_TRUE(Delegate.ExecuteIfBound(TEXT("done")));
    EXPECT_FALSE(Owner.IsValid());
    EXPECT_FALSE(Delegate.IsBound());

    FString Captured;
    // Text is stored inside the lambda, so reading it after Unbind works only if the call keeps
    // the lambda itself alive.
    Delegate.BindLambda([&Delegate, &Captured, Text = FString(TEXT("captured state"))](const FString&) {
        Delegate.Unbind();
        Captured = Text;
    });
    Delegate.Execute(TEXT(""));
    EXPECT_EQ(Captured, TEXT("captured state"));
}

TEST(Host_Delegate, CopiesKeepTheHandleAndLiveApart)
{
    int32 Calls = 0;
    FHostTestNotify Original;
    // The lambda counts in its own captured copy, which starts at 0, and writes the total to the
    // outer variable through the payload pointer. The original writes 1 and then 2; the copy,
    // taken before either call, writes 1 last. Shared state would end at 3.
    Original.BindLambda([Calls](const FString&, int32* Total) mutable { *Total = ++Calls; }, &Calls);
    FHostTestNotify Copy = Original;
    EXPECT_EQ(Copy.GetHandle(), Original.GetHandle());

    Original.Execute(TEXT(""));
    Original.Execute(TEXT(""));
    Copy.Execute(TEXT(""));
    EXPECT_EQ(Calls, 1);  // the copy's lambda counts on its own

    Copy.Unbind();
    EXPECT_TRUE(Original.IsBound());

    FHostTestNotify Other;
    Other.BindLambda([](const FString&) {});
    // A handle names one binding: copying the delegate carries it along, while a separate bind
    // gets a new one.
    EXPECT_NE(Other.GetHandle(), Original.GetHandle());
}

TEST(Host_Delegate, ExecutingAnUnboundDelegateStopsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FHostTestCombine Unbound;
    EXPECT_DEATH(Unbound.Execute(1), "Execute called on an unbound delegate");
}
