/*
 * Tests multicast delegates, above all what happens when the list of bindings changes while a
 * broadcast is running. A broadcast covers the bindings present when it began, minus those removed
 * before their turn; additions wait for the next one. Bindings are removed by handle or by object,
 * and shared bindings do not keep their object alive.
 */
#include "Delegates/Delegate.h"

#include "Containers/Array.h"

#include <gtest/gtest.h>

DECLARE_MULTICAST_DELEGATE_OneParam(FHostTestOnValue, int32);

namespace
{
    struct FListener : TSharedFromThis<FListener>
    {
        // Value comes from the broadcast, while Scale is a payload fixed when the binding is made.
        // The product therefore shows which binding made the call.
        void OnValue(int32 Value, int32 Scale) { Received.Add(Value * Scale); }
        TArray<int32> Received;
    };

    class FEventOwner
    {
    public:
        // Listeners bind through OnChanged, while firing goes through Change.
        DECLARE_EVENT_OneParam(FEventOwner, FOnChanged, int32);
        FOnChanged& OnChanged() { return ChangedEvent; }
        void Change(int32 Value) { ChangedEvent.Broadcast(Value); }

    private:
        FOnChanged ChangedEvent;
    };
}

TEST(Host_MulticastDelegate, RemovalDuringBroadcastStopsLaterCallsOnly)
{
    // Three bindings A, B, C added in that order; during the first broadcast one of them removes one.
    struct FCase
    {
        int32 Remover;
        int32 Removed;
        int32 ExpectedFirst[3];
        int32 ExpectedTotal[3];
    };
    // In the first row A removes B before B's turn, so the first broadcast counts 1, 0, 1 and the
    // second brings the totals to 2, 0, 2.
    const FCase Cases[] = {
        {0, 1, {1, 0, 1}, {2, 0, 2}},  // a later one is not called in the same broadcast
        {1, 0, {1, 1, 1}, {1, 2, 2}},  // an earlier one has run already
        {1, 1, {1, 1, 1}, {2, 1, 2}},  // a binding may remove itself
        {2, 0, {1, 1, 1}, {1, 2, 2}},
    };
    for (const FCase& Case : Cases)
    {
        FHostTestOnValue Event;
        int32 Calls[3] = {};
        FDelegateHandle Handles[3];
        for (int32 Index = 0; Index < 3; ++Index)
        {
            // Index is captured by value because the loop variable changes and then goes away; the
            // rest is captured by reference and outlives both broadcasts.
            Handles[Index] = Event.AddLambda([&, Index](int32) {
                ++Calls[Index];
                if (Index == Case.Remover)
                {
                    // A remover that is still bound gets here again in the second broadcast with a
                    // handle already used, and that call must do nothing.
                    Event.Remove(Handles[Case.Removed]);
                }
            });
        }
        Event.Broadcast(1);
        for (int32 Index = 0; Index < 3; ++Index)
        {
            EXPECT_EQ(Calls[Index], Case.ExpectedFirst[Index]) << Case.Remover << " removes " << Case.Removed;
        }
        Event.Broadcast(2);
        for (int32 Index = 0; Index < 3; ++Index)
        {
            EXPECT_EQ(Calls[Index], Case.ExpectedTotal[Index]) << Case.Remover << " removes " << Case.Removed;
        }
    }
}

TEST(Host_MulticastDelegate, BindingsAddedOrClearedDuringBroadcastWaitForTheNext)
{
    FHostTestOnValue Event;
    TArray<int32> Order;
    Event.AddLambda([&](int32 Value) {
        Order.Add(Value);
        // The test for 1 limits the addition to the first broadcast. The second then records 2
        // from the old binding and 200 from the new one.
        if (Value == 1)
        {
            Event.AddLambda([&](int32 Inner) { Order.Add(Inner * 100); });
        }
    });
    Event.Broadcast(1);
    EXPECT_EQ(Order, TArray<int32>({1}));
    Event.Broadcast(2);
    EXPECT_EQ(Order, TArray<int32>({1, 2, 200}));

    Order.Reset();
    FHostTestOnValue Clearing;
    // Clear runs inside the binding it removes, and the closure still uses its captured Order
    // afterwards. The event must therefore keep the running closure alive until it returns.
    Clearing.AddLambda([&](int32) { Clearing.Clear(); Order.Add(1); });
    Clearing.AddLambda([&](int32) { Order.Add(2); });
    Clearing.Broadcast(0);
    EXPECT_EQ(Order, TArray<int32>({1}));
    EXPECT_FALSE(Clearing.IsBound());
}

TEST(Host_MulticastDelegate, SharedBindingsOfAGoneObjectAreSkipped)
{
    TSharedPtr<FListener> Gone = MakeShared<FListener>();
    TSharedRef<FListener> Staying = MakeShared<FListener>();
    FHostTestOnValue Event;
    Event.AddSP(Gone.ToSharedRef(), &FListener::OnValue, 10);
    Event.AddSP(Staying, &FListener::OnValue, 1);
    Event.Broadcast(1);
    EXPECT_EQ(Gone->Received, TArray<int32>({10}));

    // The weak pointer shows that the event held no owning reference: resetting Gone destroys the
    // listener although its binding was never removed.
    const TWeakPtr<FListener> Weak = Gone;
    Gone.Reset();
    EXPECT_FALSE(Weak.IsValid());
    Event.Broadcast(2);
    EXPECT_EQ(Staying->Received, TArray<int32>({1, 2}));
    EXPECT_TRUE(Event.IsBound());

    Event.RemoveAll(&Staying.Get());
    // The binding of the destroyed listener must not count as bound, even though RemoveAll named
    // only Staying.
    EXPECT_FALSE(Event.IsBound());
}

TEST(Host_MulticastDelegate, RemoveFindsExactlyTheBindingsAsked)
{
    // Declared before Event so that it is destroyed after it; a raw binding does not track the
    // lifetime of its object.
    FListener Raw;
    FHostTestOnValue Event;
    const FDelegateHandle First = Event.AddRaw(&Raw, &FListener::OnValue, 1);
    Event.AddRaw(&Raw, &FListener::OnValue, 2);
    const FDelegateHandle Other = Event.AddLambda([](int32) {});
    EXPECT_NE(First, Other);
    EXPECT_TRUE(Event.IsBoundToObject(&Raw));

    EXPECT_FALSE(Event.Remove(FDelegateHandle()));
    EXPECT_TRUE(Event.Remove(First));
    EXPECT_FALSE(Event.Remove(First));
    // Only the binding with scale 2 is left on Raw, so 5 arrives once, as 10.
    Event.Broadcast(5);
    EXPECT_EQ(Raw.Received, TArray<int32>({10}));

    EXPECT_EQ(Event.RemoveAll(&Raw), 1);
    EXPECT_FALSE(Event.IsBoundToObject(&Raw));
    EXPECT_TRUE(Event.IsBound());
    // Adding an unbound delegate yields an invalid handle, so there is nothing to remove later.
    EXPECT_FALSE(Event.Add(FHostTestOnValue::FDelegate()).IsValid());
}

TEST(Host_MulticastDelegate, NestedBroadcastCallsEachBindingOncePerBroadcast)
{
    FHostTestOnValue Event;
    TArray<int32> Seen;
    const FDelegateHandle Outer = Event.AddLambda([&](int32 Value) {
        Seen.Add(Value);
        if (Value == 1)
        {
            // The inner broadcast runs to its end first, adding 2 and 20, and then the outer one
            // resumes and adds 10. The test for 1 stops the recursion.
            Event.Broadcast(2);
        }
    });
    Event.AddLambda([&](int32 Value) { Seen.Add(Value * 10); });
    Event.Broadcast(1);
    EXPECT_EQ(Seen, TArray<int32>({1, 2, 20, 10}));
    // Removal must still work once both nested broadcasts have finished.
    EXPECT_TRUE(Event.Remove(Outer));
}

TEST(Host_MulticastDelegate, EventsBroadcastForTheirOwner)
{
    FEventOwner Owner;
    int32 Last = 0;
    Owner.OnChanged().AddLambda([&Last](int32 Value) { Last = Value; });
    Owner.Change(7);
    EXPECT_EQ(Last, 7);
}
