/*
 * Checks how delegates bound to UObject functions bind, call and let go. Dynamic delegates are
 * bound by function name or method and accept only a function that fits their signature; the core
 * delegates declared below are bound by method, name or lambda. Both kinds hold their object
 * weakly, so after CollectGarbage a binding lives on only if something else, here AddToRoot, kept
 * its object alive.
 */
#include "FixtureObjects.h"
#include "UObject/UnrealType.h"

#include "Logging/LogSink.h"

#include <gtest/gtest.h>

DECLARE_DELEGATE_RetVal_OneParam(int32, FFixtureNativeQuery, int32);
DECLARE_MULTICAST_DELEGATE_TwoParams(FFixtureNativeEvent, int32, const FString&);

TEST(Host_DynamicDelegate, BroadcastCallsEachBoundFunctionInOrder)
{
    UFixtureBase* First = NewObject<UFixtureBase>();
    UFixtureBase* Second = NewObject<UFixtureBase>();
    FFixtureValueEvent Event;
    EXPECT_FALSE(Event.IsBound());

    Event.AddDynamic(First, &UFixtureBase::ReceiveValue);
    Event.AddDynamic(Second, &UFixtureBase::ReceiveValue);
    // First is already bound, so this adds nothing. A second entry would make the broadcast of 4
    // leave 8 in ReceivedValue, which sums what it receives.
    Event.AddUniqueDynamic(First, &UFixtureBase::ReceiveValue);
    EXPECT_TRUE(Event.IsBound());
    EXPECT_TRUE(Event.IsAlreadyBound(First, &UFixtureBase::ReceiveValue));
    EXPECT_TRUE(Event.Contains(Second, TEXT("ReceiveValue")));

    Event.Broadcast(4, TEXT("a"));
    EXPECT_EQ(First->ReceivedValue, 4);
    EXPECT_EQ(Second->ReceivedText, TEXT("a"));

    // From here only Second hears the broadcast: its sum goes from 4 to 5 while First stays at 4.
    Event.RemoveDynamic(First, &UFixtureBase::ReceiveValue);
    Event.Broadcast(1, TEXT("b"));
    EXPECT_EQ(First->ReceivedValue, 4);
    EXPECT_EQ(Second->ReceivedValue, 5);
    EXPECT_FALSE(Event.IsAlreadyBound(First, &UFixtureBase::ReceiveValue));

    Event.Clear();
    EXPECT_FALSE(Event.IsBound());
}

TEST(Host_DynamicDelegate, OnlyAUFunctionWithTheDelegatesSignatureBinds)
{
    FLogCapture Log;
    UFixtureBase* Object = NewObject<UFixtureBase>();
    FFixtureValueEvent Event;
    FScriptDelegate WrongSignature;
    WrongSignature.BindUFunction(Object, TEXT("ReceiveRatio"));
    Event.Add(WrongSignature);
    FScriptDelegate NotAFunction;
    // Held is a data member, so the name exists in the class but cannot be called. Together with
    // the wrong signature above that makes two refusals, each logged once.
    NotAFunction.BindUFunction(Object, TEXT("Held"));
    Event.Add(NotAFunction);
    EXPECT_FALSE(Event.IsBound());
    EXPECT_EQ(Log.CountContaining(TEXT("Unable to bind delegate")), 2);

    FFixtureQuery Query;
    // A refused bind leaves the delegate unbound but usable, so the BindDynamic that follows can
    // still succeed.
    Query.BindUFunction(Object, TEXT("ReceiveValue"));
    EXPECT_FALSE(Query.IsBound());
    Query.BindDynamic(Object, &UFixtureBase::Double);
    ASSERT_TRUE(Query.IsBound());
    EXPECT_EQ(Query.Execute(21), 42);
}

TEST(Host_DynamicDelegate, ABindingWhoseObjectWasCollectedIsSkippedAndDropped)
{
    UFixtureBase* Survivor = NewObject<UFixtureBase>();
    Survivor->AddToRoot();
    UFixtureBase* Doomed = NewObject<UFixtureBase>();
    FFixtureValueEvent Event;
    // Doomed is bound ahead of Survivor, so the broadcast has to get past a dead entry to reach
    // the live one.
    Event.AddDynamic(Doomed, &UFixtureBase::ReceiveValue);
    Event.AddDynamic(Survivor, &UFixtureBase::ReceiveValue);
    FFixtureQuery Query;
    Query.BindDynamic(Doomed, &UFixtureBase::Double);

    CollectGarbage();

    EXPECT_FALSE(Query.IsBound());
    EXPECT_FALSE(Event.Contains(Doomed, TEXT("ReceiveValue")));
    Event.Broadcast(3, TEXT("x"));
    EXPECT_EQ(Survivor->ReceivedValue, 3);
    EXPECT_TRUE(Event.IsBound());
    // The root has to go first, because a rooted object refuses the garbage mark.
    Survivor->RemoveFromRoot();
    Survivor->MarkAsGarbage();
    CollectGarbage();
    EXPECT_FALSE(Event.IsBound());
}

TEST(Host_DynamicDelegate, AMemberEventIsAnAssignableProperty)
{
    UFixtureBase* Owner = NewObject<UFixtureBase>();
    UFixtureBase* Listener = NewObject<UFixtureBase>();
    // The property turns Owner into the address of its OnValue member, so a binding added through
    // reflection is heard when the member itself broadcasts.
    const FMulticastDelegateProperty* Property =
        CastField<FMulticastDelegateProperty>(UFixtureBase::StaticClass()->FindPropertyByName(TEXT("OnValue")));
    ASSERT_NE(Property, nullptr);

    FScriptDelegate Binding;
    Binding.BindUFunction(Listener, TEXT("ReceiveValue"));
    Property->ContainerPtrToValuePtr<FFixtureValueEvent>(Owner)->Add(Binding);
    Owner->OnValue.Broadcast(8, TEXT("by property"));
    EXPECT_EQ(Listener->ReceivedValue, 8);
}

TEST(Host_DynamicDelegate, CoreDelegatesHoldTheirUObjectsWeakly)
{
    UFixtureBase* Object = NewObject<UFixtureBase>();
    FFixtureNativeQuery ByMethod;
    ByMethod.BindUObject(Object, &UFixtureBase::Double);
    FFixtureNativeQuery ByName;
    ByName.BindUFunction(Object, TEXT("Double"));
    // Sums the values instead of counting calls: 3 after the first broadcast, and 6 if the second
    // one still got through.
    int32 LambdaCalls = 0;
    FFixtureNativeEvent Event;
    Event.AddWeakLambda(Object, [&LambdaCalls](int32 Value, const FString&) { LambdaCalls += Value; });
    Event.AddUObject(Object, &UFixtureBase::ReceiveValue);

    EXPECT_EQ(ByMethod.Execute(2), 4);
    EXPECT_EQ(ByName.Execute(5), 10);
    Event.Broadcast(3, TEXT("c"));
    EXPECT_EQ(LambdaCalls, 3);
    EXPECT_EQ(Object->ReceivedValue, 3);
    EXPECT_EQ(ByMethod.GetUObject(), Object);

    Object->MarkAsGarbage();
    EXPECT_FALSE(ByMethod.IsBound()) << "garbage already counts as gone";
    CollectGarbage();
    EXPECT_FALSE(ByName.IsBound());
    Event.Broadcast(3, TEXT("d"));
    EXPECT_EQ(LambdaCalls, 3);
}

TEST(Host_DynamicDelegate, BindUFunctionOfACoreDelegateChecksTheFunction)
{
    FLogCapture Log;
    UFixtureBase* Object = NewObject<UFixtureBase>();
    FFixtureNativeQuery Query;
    Query.BindUFunction(Object, TEXT("Add"));
    EXPECT_FALSE(Query.IsBound());
    // The message names the function by its full path, class included, and appears once for the
    // one refused bind.
    EXPECT_EQ(Log.CountContaining(TEXT("Unable to bind delegate to '/Script/ReflectionFixture.FixtureBase:Add'")), 1);
}
