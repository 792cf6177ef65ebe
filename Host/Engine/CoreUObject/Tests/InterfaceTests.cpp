/*
 * Checks how an event call finds its implementation: an override registered at run time on a
 * script class, or else the native one. A test creates a script class below a native fixture
 * class, registers overrides by event name and signature, creates an object of that class and
 * calls the event. Interface events go through the static Execute_ functions, which take the
 * object as an argument and pick the implementation by its class; events of a class are called as
 * ordinary members.
 */
#include "FixtureHandler.h"
#include "FixtureObjects.h"
#include "UObject/ScriptClass.h"

#include "Logging/LogSink.h"

#include <gtest/gtest.h>

namespace
{
    // The classes share one package, so each caller passes a name of its own. The check stops at a
    // failed creation, which lets callers use the result without testing it.
    UClass* MakeScriptClass(UClass* Parent, const TCHAR* Name)
    {
        UClass* Class = CreateScriptClass(Parent, FName(Name), CreatePackage(TEXT("/Game/ScriptClasses")));
        check(Class != nullptr);
        return Class;
    }
}

TEST(Host_Interface, ExecuteRunsTheNativeImplementationWithoutAScriptOverride)
{
    UFixtureChild* Child = NewObject<UFixtureChild>();
    IFixtureHandler::Execute_OnPing(Child, 3);
    IFixtureHandler::Execute_OnPing(Child, 4);
    EXPECT_EQ(Child->Pings, 7);
    // The native version hands the location back unchanged and ShouldHold answers false, so an
    // override that doubles or returns true can be told apart from them.
    EXPECT_EQ(IFixtureHandler::Execute_GetOverrideLocation(Child, FVector(1, 2, 3)), FVector(1, 2, 3));
    EXPECT_FALSE(IFixtureHandler::Execute_ShouldHold(Child));
}

TEST(Host_Interface, AScriptOverrideOfTheClassRunsInsteadAndReachesTheArguments)
{
    UClass* ScriptClass = MakeScriptClass(UFixtureChild::StaticClass(), TEXT("BP_PingOverride_C"));
    int32 Seen = 0;
    // The template argument is the signature the event must have; the callable takes the object
    // first and then those parameters.
    ASSERT_TRUE(RegisterScriptOverride<void(int32)>(ScriptClass, TEXT("OnPing"),
                                                    [&Seen](UObject*, int32 Count) { Seen += Count; }));
    ASSERT_TRUE(RegisterScriptOverride<FVector(const FVector&)>(
        ScriptClass, TEXT("GetOverrideLocation"), [](UObject*, const FVector& Hit) { return Hit * 2.0; }));
    ASSERT_TRUE(RegisterScriptOverride<bool()>(ScriptClass, TEXT("ShouldHold"), [](UObject*) { return true; }));

    UFixtureChild* Scripted = NewObject<UFixtureChild>(GetTransientPackage(), ScriptClass);
    ASSERT_NE(Scripted, nullptr);
    IFixtureHandler::Execute_OnPing(Scripted, 5);
    EXPECT_EQ(Seen, 5);
    // Pings still at 0 shows that the override replaced the native implementation instead of
    // running beside it.
    EXPECT_EQ(Scripted->Pings, 0);
    EXPECT_EQ(IFixtureHandler::Execute_GetOverrideLocation(Scripted, FVector(1, 0, 0)), FVector(2, 0, 0));
    EXPECT_TRUE(IFixtureHandler::Execute_ShouldHold(Scripted));

    // The native class and its other objects keep their native behaviour.
    UFixtureChild* Native = NewObject<UFixtureChild>();
    IFixtureHandler::Execute_OnPing(Native, 2);
    EXPECT_EQ(Native->Pings, 2);
    EXPECT_FALSE(IFixtureHandler::Execute_ShouldHold(Native));
}

TEST(Host_Interface, OverridesAreFoundAlongTheParentChainOfScriptClasses)
{
    UClass* Parent = MakeScriptClass(UFixtureChild::StaticClass(), TEXT("BP_PingParent_C"));
    UClass* Grandchild = MakeScriptClass(Parent, TEXT("BP_PingGrandchild_C"));
    // Grandchild gets no override of its own, so the call has to climb to Parent. The lambda calls
    // OnPing_Implementation directly, because Execute_OnPing would pick this same override again
    // and never end. A count of 1 arrives as 10, where the native path alone would give 1.
    ASSERT_TRUE(RegisterScriptOverride<void(int32)>(Parent, TEXT("OnPing"), [](UObject* Self, int32 Count) {
        // An override can call the native implementation, as a script's parent call does.
        Cast<UFixtureChild>(Self)->OnPing_Implementation(Count * 10);
    }));

    UFixtureChild* Object = NewObject<UFixtureChild>(GetTransientPackage(), Grandchild);
    IFixtureHandler::Execute_OnPing(Object, 1);
    EXPECT_EQ(Object->Pings, 10);
    EXPECT_TRUE(Object->IsA(Parent));
    EXPECT_TRUE(Object->Implements<UFixtureHandler>());
}

TEST(Host_Interface, ClassEventsDispatchToOverridesToo)
{
    UClass* ScriptClass = MakeScriptClass(UFixtureBase::StaticClass(), TEXT("BP_DescribeOverride_C"));
    FString Heard;
    ASSERT_TRUE(RegisterScriptOverride<FString(int32)>(ScriptClass, TEXT("Describe"), [](UObject*, int32 Level) {
        return FString::Printf(TEXT("script %d"), Level);
    }));
    ASSERT_TRUE(RegisterScriptOverride<void(const FString&)>(
        ScriptClass, TEXT("Notified"), [&Heard](UObject*, const FString& What) { Heard = What; }));

    UFixtureBase* Scripted = NewObject<UFixtureBase>(GetTransientPackage(), ScriptClass);
    UFixtureBase* Native = NewObject<UFixtureBase>();
    EXPECT_EQ(Scripted->Describe(2), TEXT("script 2"));
    EXPECT_EQ(Native->Describe(2), TEXT("base 2"));
    EXPECT_EQ(NewObject<UFixtureChild>()->Describe(2), TEXT("child 2"));
    Scripted->Notified(TEXT("hello"));
    // No override applies to a plain UFixtureBase, so Heard keeps the text from the call before.
    Native->Notified(TEXT("ignored"));
    EXPECT_EQ(Heard, TEXT("hello"));
}

TEST(Host_Interface, AScriptClassCanImplementAnInterfaceWithoutANativePart)
{
    UClass* ScriptClass = MakeScriptClass(UFixtureBase::StaticClass(), TEXT("BP_ScriptOnlyHandler_C"));
    // This has to come before OnPing is registered: UFixtureBase does not have that event by
    // itself, and an override of an unknown event is refused.
    ASSERT_TRUE(AddScriptInterface(ScriptClass, UFixtureHandler::StaticClass()));
    int32 Seen = 0;
    ASSERT_TRUE(RegisterScriptOverride<void(int32)>(ScriptClass, TEXT("OnPing"),
                                                    [&Seen](UObject*, int32 Count) { Seen = Count; }));

    UFixtureBase* Object = NewObject<UFixtureBase>(GetTransientPackage(), ScriptClass);
    EXPECT_TRUE(Object->Implements<UFixtureHandler>());
    // The class declares the interface, but its objects contain no C++ IFixtureHandler part to
    // point to. Implements is therefore the test to use before Execute_, not a null check on this
    // cast.
    EXPECT_EQ(Cast<IFixtureHandler>(Object), nullptr);
    IFixtureHandler::Execute_OnPing(Object, 9);
    EXPECT_EQ(Seen, 9);
    // With neither an override nor a native implementation the result is a zero vector, not the
    // location passed in.
    EXPECT_EQ(IFixtureHandler::Execute_GetOverrideLocation(Object, FVector(1, 1, 1)), FVector::ZeroVector);

    // Declaring it again over a native implementation keeps the native part.
    UClass* OverNative = MakeScriptClass(UFixtureChild::StaticClass(), TEXT("BP_DeclaredAgain_C"));
    ASSERT_TRUE(AddScriptInterface(OverNative, UFixtureHandler::StaticClass()));
    UFixtureChild* Child = NewObject<UFixtureChild>(GetTransientPackage(), OverNative);
    // The cast has to give the address of the interface part inside Child, the same one
    // static_cast computes.
    EXPECT_EQ(Cast<IFixtureHandler>(Child), static_cast<IFixtureHandler*>(Child));
    IFixtureHandler::Execute_OnPing(Child, 2);
    EXPECT_EQ(Child->Pings, 2);
}

TEST(Host_Interface, OverridesOfUnknownEventsOrWithTheWrongSignatureAreRefused)
{
    FLogCapture Log;
    UClass* ScriptClass = MakeScriptClass(UFixtureChild::StaticClass(), TEXT("BP_RefusedOverride_C"));
    EXPECT_FALSE(RegisterScriptOverride<void(int32)>(ScriptClass, TEXT("NoSuchEvent"), [](UObject*, int32) {}));
    EXPECT_FALSE(RegisterScriptOverride<void(float)>(ScriptClass, TEXT("OnPing"), [](UObject*, float) {}));
    EXPECT_FALSE(RegisterScriptOverride<int32(int32, int32)>(ScriptClass, TEXT("Add"),
                                                             [](UObject*, int32, int32) { return 0; }));
    // Each of the three refusals logs one line. The call below then shows that the refused OnPing
    // override left the native one in place.
    EXPECT_EQ(Log.Num(), 3);

    UFixtureChild* Object = NewObject<UFixtureChild>(GetTransientPackage(), ScriptClass);
    IFixtureHandler::Execute_OnPing(Object, 1);
    EXPECT_EQ(Object->Pings, 1);
}

TEST(Host_InterfaceDeathTest, ExecuteOnNullOrOnAnObjectWithoutTheInterfaceStops)
{
    UFixtureBase* NotAHandler = NewObject<UFixtureBase>();
    // EXPECT_DEATH runs the call in a child process, so the stop does not end the test run, and
    // matches the text as a regular expression against the error output.
    EXPECT_DEATH(IFixtureHandler::Execute_OnPing(nullptr, 1), "Execute_OnPing called on a null object");
    EXPECT_DEATH(IFixtureHandler::Execute_OnPing(NotAHandler, 1),
                 "Execute_OnPing called on .*FixtureBase.*does not implement FixtureHandler");
}

TEST(Host_InterfaceDeathTest, CallingAnInterfaceEventDirectlyStops)
{
    UFixtureChild* Child = NewObject<UFixtureChild>();
    IFixtureHandler* Handler = Child;
    // The member on the interface stops even though Child has a native implementation; the event
    // can be reached only through Execute_OnPing.
    EXPECT_DEATH(Handler->OnPing(1), "call Execute_OnPing");
}
