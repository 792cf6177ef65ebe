/*
 * Hooks functions of small test game classes, calls them, and compares the returned value and the
 * text collected in each object's Trace with what the hook rules promise. A call passes through
 * the before-handlers in the order they were added, then the game's code, then the after-handlers;
 * a before-handler can cancel, override the result or run the rest early through its scope. Patch
 * points and handler lists are shared by the whole process, so the fixture resets the manager
 * around each test. The later tests cover removal, sharing between modules, virtual functions and
 * refused hooks.
 */
#include "HookTestGame.h"
#include "Logging/LogSink.h"
#include "Patching/HookMacros.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
    using FCraftHook = HOOK_OF(ATestBuildable::Craft);
    using FCraftScope = FCraftHook::FScope;

    // Resets on both sides of a test: many handlers capture locals of the test by reference, so
    // none may stay registered once the test body has returned.
    class Host_HookManager : public ::testing::Test
    {
    protected:
        virtual void SetUp() override { FNativeHookManagerInternal::ResetForTests(); }
        virtual void TearDown() override { FNativeHookManagerInternal::ResetForTests(); }

        // Looks the point up by the same string id on each call. Find returns null for an unknown
        // id and the result is dereferenced here, so the id has to match an existing point.
        static FPatchPoint& CraftPoint() { return *FPatchPoint::Find(TEXT("ATestBuildable::Craft")); }
    };

    // What one before-handler of Craft does; every handler writes "b<index>" to the trace when it starts.
    enum class EBefore
    {
        Nothing,
        Cancel,
        // 7 can't be mistaken for a result of the game's own code, which returns multiples of 10.
        Override7,
        CallScope,           // Scope(Count), traces "got<result>"
        CallScopeDoubled,    // Scope(Count * 2), traces "got<result>"
        CallScopeThenAdd1,   // Override(Scope(Count) + 1)
        CancelThenCallScope, // traces "got<result>"
    };

    void RunBefore(EBefore Action, int32 Index, FCraftScope& Scope, ATestBuildable* Buildable, int32 Count)
    {
        // Written before the action, so a handler that runs the rest of the chain from inside
        // itself still appears ahead of the handlers it leads to.
        Buildable->Trace += "b" + std::to_string(Index) + " ";
        const auto TraceGot = [Buildable](int32 Result) { Buildable->Trace += "got" + std::to_string(Result) + " "; };
        switch (Action)
        {
        case EBefore::Nothing:
            break;
        case EBefore::Cancel:
            Scope.Cancel();
            break;
        case EBefore::Override7:
            Scope.Override(7);
            break;
        case EBefore::CallScope:
            TraceGot(Scope(Count));
            break;
        case EBefore::CallScopeDoubled:
            TraceGot(Scope(Count * 2));
            break;
        case EBefore::CallScopeThenAdd1:
            // The inner call finishes first and yields the game's result, 30 for Craft(3); only
            // then does Override replace it with 31. The game doesn't run a second time when the
            // handler returns.
            Scope.Override(Scope(Count) + 1);
            break;
        case EBefore::CancelThenCallScope:
            Scope.Cancel();
            // Once cancelled, the scope runs neither later handlers nor the game and returns a
            // zero result, so this traces "got0".
            TraceGot(Scope(Count));
            break;
        }
    }

    struct FChainCase
    {
        const char* Name;
        std::vector<EBefore> Before;
        // Each traced step ends with a space, the last one included, so the expected text needs
        // its trailing space too.
        std::string ExpectedTrace;
        int32 ExpectedResult;
    };
}

// Craft(3) with before-handlers doing each of these, then one after-handler that traces the result it sees.
TEST_F(Host_HookManager, BeforeChainDecidesWhatRunsAndWhatTheCallReturns)
{
    // In the row with new arguments, b0 calls Scope(6), so b1 and the game run with 6, the scope
    // returns 60, "got60" is traced and the after-handler sees 60. In the row that cancels inside
    // the scope, b0 enters the scope, b1 cancels, b2 and the game are skipped, and both the scope
    // and the caller get 0. Every row ends with an "a" entry because a cancel or an override
    // doesn't skip the after-handler.
    const FChainCase Cases[] = {
        {"handlers that decide nothing", {EBefore::Nothing, EBefore::Nothing}, "b0 b1 game a30 ", 30},
        {"cancel skips the rest and the game", {EBefore::Cancel, EBefore::Nothing}, "b0 a0 ", 0},
        {"override sets the result", {EBefore::Nothing, EBefore::Override7, EBefore::Nothing}, "b0 b1 a7 ", 7},
        {"scope runs the rest once", {EBefore::CallScope, EBefore::Nothing}, "b0 b1 game got30 a30 ", 30},
        {"scope with new arguments", {EBefore::CallScopeDoubled, EBefore::Nothing}, "b0 b1 game got60 a60 ", 60},
        {"scope then change the result", {EBefore::CallScopeThenAdd1}, "b0 game a31 ", 31},
        {"cancel inside the scope", {EBefore::CallScope, EBefore::Cancel, EBefore::Nothing}, "b0 b1 got0 a0 ", 0},
        {"override inside the scope", {EBefore::CallScope, EBefore::Override7}, "b0 b1 got7 a7 ", 7},
        {"scope after a cancel runs nothing", {EBefore::CancelThenCallScope, EBefore::Nothing}, "b0 got0 a0 ", 0},
        {"last handler calls the scope", {EBefore::Nothing, EBefore::CallScope}, "b0 b1 game got30 a30 ", 30},
    };
    for (const FChainCase& Case : Cases)
    {
        // SetUp covers only the first row; without this reset the handlers of earlier rows would
        // pile up on Craft and show in the trace.
        FNativeHookManagerInternal::ResetForTests();
        for (int32 Index = 0; Index < int32(Case.Before.size()); ++Index)
        {
            // Action and Index are captured by value because the handlers run later, when this
            // loop and its variables are gone.
            const EBefore Action = Case.Before[Index];
            HOOK_BEFORE(ATestBuildable::Craft,
                        [Action, Index](FCraftScope& Scope, ATestBuildable* Buildable, int32 Count)
                        { RunBefore(Action, Index, Scope, Buildable, Count); });
        }
        HOOK_AFTER(ATestBuildable::Craft, [](int32 Result, ATestBuildable* Buildable, int32)
                   { Buildable->Trace += "a" + std::to_string(Result) + " "; });

        ATestBuildable Buildable;
        EXPECT_EQ(Buildable.Craft(3), Case.ExpectedResult) << Case.Name;
        EXPECT_EQ(Buildable.Trace, Case.ExpectedTrace) << Case.Name;
    }
}

// Cancelling skips the buildable's own part, so "buildable " is missing, but the after-handlers
// still run, in the order they were added. The factory's override isn't cancelled and goes on once
// Super returns.
TEST_F(Host_HookManager, AfterHandlersRunAfterCancelWithTheObjectAndArguments)
{
    // Serves only to find the implementation behind the virtual function. The hook isn't tied to
    // this object, as the call below on a different one shows.
    const ATestBuildable Sample;
    std::vector<std::string> Seen;
    HOOK_BEFORE_VIRTUAL(ATestBuildable::BeginPlay, &Sample, [](auto& Scope, ATestBuildable*) { Scope.Cancel(); });
    HOOK_AFTER_VIRTUAL(ATestBuildable::BeginPlay, &Sample,
                       [&Seen](ATestBuildable* Buildable) { Seen.push_back(Buildable->Trace); });
    HOOK_AFTER_VIRTUAL(ATestBuildable::BeginPlay, &Sample, [&Seen](ATestBuildable*) { Seen.push_back("second"); });

    ATestFactory Factory;
    Factory.BeginPlay();

    EXPECT_EQ(Factory.Trace, "factory ");
    // The first entry is empty because the after-handlers run inside the Super call, before the
    // factory appends its own text.
    EXPECT_EQ(Seen, (std::vector<std::string>{"", "second"}));
}

// The handlers get the caller's array itself, not a copy: it is empty before the game's code,
// holds 1 and 2 after it, and the 9 added by the after-handler reaches the caller.
TEST_F(Host_HookManager, AfterHandlersOfConstFunctionsSeeTheOutArrayFilled)
{
    TArray<int32> SeenByAfter;
    HOOK_BEFORE(ATestBuildable::GetSupportedModes, [](auto&, const ATestBuildable*, TArray<int32>& OutModes)
                { EXPECT_TRUE(OutModes.IsEmpty()); });
    HOOK_AFTER(ATestBuildable::GetSupportedModes, [&SeenByAfter](const ATestBuildable*, TArray<int32>& OutModes)
               {
                   // Copied before the 9 is added, so the copy holds just what the game's code
                   // produced.
                   SeenByAfter = OutModes;
                   OutModes.Add(9);
               });

    const ATestBuildable Buildable;
    TArray<int32> Modes;
    Buildable.GetSupportedModes(Modes);

    EXPECT_EQ(SeenByAfter, (TArray<int32>{1, 2}));
    EXPECT_EQ(Modes, (TArray<int32>{1, 2, 9}));
}

TEST_F(Host_HookManager, ReferenceResultsAreOverriddenAndSeenByReference)
{
    // The override is returned to the caller by reference, so the string has to outlive the
    // handler and the call. The checks compare addresses rather than text, so a copy made anywhere
    // on the way would fail them.
    static const FString Replacement = TEXT("replacement");
    const FString* SeenByAfter = nullptr;
    const uint64 Override = HOOK_BEFORE(ATestBuildable::GetLabel, [](auto& Scope, const ATestBuildable*)
                                        { Scope.Override(Replacement); });
    HOOK_AFTER(ATestBuildable::GetLabel, [&SeenByAfter](const FString& Result, const ATestBuildable*)
               { SeenByAfter = &Result; });

    const ATestBuildable Buildable;
    EXPECT_EQ(&Buildable.GetLabel(), &Replacement);
    EXPECT_EQ(SeenByAfter, &Replacement);

    // The after-handler stays registered, so the function is still hooked and now sees the address
    // of the object's own Label.
    UNHOOK(ATestBuildable::GetLabel, Override);
    EXPECT_EQ(&Buildable.GetLabel(), &Buildable.Label);
    EXPECT_EQ(SeenByAfter, &Buildable.Label);
}

// A handle of 0 stands for a failed hook, and handles differ even between handlers of different
// functions.
TEST_F(Host_HookManager, HandlesAreUniqueAndRemovalRunsTheRestInOrder)
{
    const uint64 First = HOOK_BEFORE(ATestBuildable::Craft, [](auto&, ATestBuildable* B, int32) { B->Trace += "1 "; });
    const uint64 Second = HOOK_BEFORE(ATestBuildable::Craft, [](auto&, ATestBuildable* B, int32) { B->Trace += "2 "; });
    const uint64 After = HOOK_AFTER(ATestBuildable::Craft, [](int32, ATestBuildable* B, int32) { B->Trace += "3 "; });
    const uint64 Other = HOOK_AFTER(ATestBuildable::GetSupportedModes, [](const ATestBuildable*, TArray<int32>&) {});
    EXPECT_NE(First, 0u);
    EXPECT_EQ((std::set<uint64>{First, Second, After, Other}).size(), 4u);

    EXPECT_TRUE(UNHOOK(ATestBuildable::Craft, First));
    EXPECT_FALSE(UNHOOK(ATestBuildable::Craft, First));
    // Other is a live handle, but it belongs to another function's handlers, so it can't be
    // removed through Craft.
    EXPECT_FALSE(UNHOOK(ATestBuildable::Craft, Other));

    ATestBuildable Buildable;
    EXPECT_EQ(Buildable.Craft(1), 10);
    EXPECT_EQ(Buildable.Trace, "2 game 3 ");
}

// A removal counts at once, an addition from the next call on. The first call therefore traces
// neither "second " nor "added ", and the next one traces "added " in its place after "first ".
TEST_F(Host_HookManager, RemovingAndAddingDuringDispatchTakesEffectSafely)
{
    // Captured by reference because the first handler is registered before the second one has a
    // handle; the value is filled in before Craft is called.
    uint64 Second = 0;
    uint64 Added = 0;
    HOOK_BEFORE(ATestBuildable::Craft, [&Second, &Added](auto&, ATestBuildable* Buildable, int32)
                {
                    Buildable->Trace += "first ";
                    // Limits the change to the first call. Without it, each call would add one
                    // more handler.
                    if (Added == 0)
                    {
                        UNHOOK(ATestBuildable::Craft, Second);
                        Added = HOOK_BEFORE(ATestBuildable::Craft,
                                            [](auto&, ATestBuildable* B, int32) { B->Trace += "added "; });
                    }
                });
    Second = HOOK_BEFORE(ATestBuildable::Craft, [](auto&, ATestBuildable* B, int32) { B->Trace += "second "; });

    ATestBuildable Buildable;
    Buildable.Craft(1);
    EXPECT_EQ(Buildable.Trace, "first game ");
    Buildable.Trace.clear();
    Buildable.Craft(1);
    EXPECT_EQ(Buildable.Trace, "first added game ");
}

// The last handler removing itself unhooks the function and drops the list in the middle of its own call.
TEST_F(Host_HookManager, LastHandlerRemovingItselfMidCallUnhooksTheFunction)
{
    // Static, so the lambda can read the handle without capturing it; the handle is known only
    // after the lambda has been handed over.
    static uint64 Handle = 0;
    int32 Runs = 0;
    Handle = HOOK_BEFORE(ATestBuildable::Craft, [&Runs](FCraftScope& Scope, ATestBuildable*, int32 Count)
                         {
                             ++Runs;
                             UNHOOK(ATestBuildable::Craft, Handle);
                             // The scope has to keep working although the handler's registration
                             // is already gone: the game returns 20 for a count of 2, and the
                             // override makes it 21. The next call goes straight to the game and
                             // gives 20.
                             Scope.Override(Scope(Count) + 1);
                         });

    ATestBuildable Buildable;
    EXPECT_EQ(Buildable.Craft(2), 21);
    EXPECT_FALSE(CraftPoint().IsPatched());
    EXPECT_EQ(Buildable.Craft(2), 20);
    EXPECT_EQ(Runs, 1);
}

// Before- and after-handlers count together: the point stays patched while one of either kind is
// left, and removing the last one restores the target and drops the list.
TEST_F(Host_HookManager, RemovingTheLastHandlerPutsTheGameFunctionBack)
{
    const uint64 Before =
        HOOK_BEFORE(ATestBuildable::Craft, [](auto& Scope, ATestBuildable*, int32) { Scope.Cancel(); });
    const uint64 After = HOOK_AFTER(ATestBuildable::Craft, [](int32, ATestBuildable*, int32) {});
    EXPECT_TRUE(CraftPoint().IsPatched());
    // The manager files handler lists under the address of the patch point.
    void* const Key = &CraftPoint();
    EXPECT_NE(FNativeHookManagerInternal::GetHandlerListInternal(Key), nullptr);

    UNHOOK(ATestBuildable::Craft, Before);
    EXPECT_TRUE(CraftPoint().IsPatched());
    UNHOOK(ATestBuildable::Craft, After);

    EXPECT_EQ(CraftPoint().GetTarget(), CraftPoint().GetOriginal());
    EXPECT_EQ(FNativeHookManagerInternal::GetHandlerListInternal(Key), nullptr);
    ATestBuildable Buildable;
    EXPECT_EQ(Buildable.Craft(5), 50);
}

// A second module hooks through the manager itself, with its own replacement, and joins the first one's list.
TEST_F(Host_HookManager, TwoModulesShareOneHandlerList)
{
    const uint64 FirstHandle =
        HOOK_BEFORE(ATestBuildable::Craft, [](auto&, ATestBuildable* B, int32) { B->Trace += "module1 "; });
    void* const FirstTarget = CraftPoint().GetTarget();

    using FSecondReplacement = int32 (*)(ATestBuildable*, int32);
    // Returns a value that Craft can't give for a positive count, so if this replacement were ever
    // installed, the result check below would show it.
    const FSecondReplacement SecondReplacement = [](ATestBuildable*, int32) { return -1; };
    void* Original = nullptr;
    // The point is already patched, so registering gives back the key and the game's original
    // function but leaves the first module's replacement in place.
    void* const Key = FNativeHookManagerInternal::RegisterHookFunction(
        TEXT("ATestBuildable::Craft"), &ATestBuildable::Craft, nullptr, reinterpret_cast<void*>(SecondReplacement),
        &Original);
    ASSERT_NE(Key, nullptr);
    EXPECT_EQ(Original, CraftPoint().GetOriginal());
    EXPECT_EQ(CraftPoint().GetTarget(), FirstTarget);
    // The list comes back as an untyped pointer and the cast isn't checked, so it has to name the
    // same list type that the first hook created.
    auto* const Shared = static_cast<FCraftHook::FList*>(FNativeHookManagerInternal::GetHandlerListInternal(Key));
    ASSERT_NE(Shared, nullptr);
    Shared->AddBefore([](auto&, ATestBuildable* B, int32) { B->Trace += "module2 "; });

    ATestBuildable Buildable;
    EXPECT_EQ(Buildable.Craft(1), 10);
    EXPECT_EQ(Buildable.Trace, "module1 module2 game ");

    // The first module leaving keeps the function hooked for the second.
    EXPECT_TRUE(UNHOOK(ATestBuildable::Craft, FirstHandle));
    EXPECT_EQ(CraftPoint().GetTarget(), FirstTarget);
    Buildable.Trace.clear();
    Buildable.Craft(1);
    EXPECT_EQ(Buildable.Trace, "module2 game ");
}

// The hook sits on the base class's implementation, not on the class of the object. It fires for
// the buildable and for the factory, which calls Super, but not for the storage, whose override
// never gets there: three calls, two entries.
TEST_F(Host_HookManager, VirtualFunctionHookedThroughTheSampleRunsWhereverItsImplementationRuns)
{
    const ATestBuildable Sample;
    std::string Started;
    HOOK_AFTER_VIRTUAL(ATestBuildable::BeginPlay, &Sample, [&Started](ATestBuildable* Buildable)
                       { Started += Buildable->Trace + "| "; });

    ATestBuildable Buildable;
    ATestFactory Factory;
    ATestStorage Storage;
    ATestBuildable* const All[] = {&Buildable, &Factory, &Storage};
    for (ATestBuildable* Each : All)
    {
        Each->BeginPlay();
    }

    // The factory's own part runs after Super returns, so the handler sees only the buildable's part.
    EXPECT_EQ(Started, "buildable | buildable | ");
    EXPECT_EQ(Factory.Trace, "buildable factory ");
}

// One attempt to hook that has to be refused. Hook is a plain function pointer, so the lambdas in
// the table can't capture anything.
struct FRefusedCase
{
    const char* Name;
    uint64 (*Hook)();
    const TCHAR* ExpectedError;
};

TEST_F(Host_HookManager, FunctionsThatCannotBeHookedFailCleanly)
{
    const FRefusedCase Cases[] = {
        {"no patch point",
         [] { return HOOK_BEFORE(ATestBuildable::Repaint, [](auto&, ATestBuildable*) {}); },
         TEXT("Cannot hook 'ATestBuildable::Repaint': the game has no function of that name")},
        {"virtual without a sample",
         [] { return HOOK_AFTER(ATestBuildable::BeginPlay, [](ATestBuildable*) {}); },
         TEXT("Cannot hook virtual function 'ATestBuildable::BeginPlay' without a sample object")},
        {"handler not set",
         [] { return HOOK_BEFORE(ATestBuildable::Craft, nullptr); },
         TEXT("Cannot hook 'ATestBuildable::Craft': the handler is not set")},
    };
    for (const FRefusedCase& Case : Cases)
    {
        // A fresh capture for each case, so an error logged by an earlier one can't satisfy the
        // check.
        FLogCapture Log;
        EXPECT_EQ(Case.Hook(), 0u) << Case.Name;
        EXPECT_TRUE(Log.Contains(TEXT("LogNativeHookManager"), ELogVerbosity::Error, Case.ExpectedError)) << Case.Name;
    }
    // A refused hook must not leave the function half hooked: the points that do exist keep the
    // game's target.
    EXPECT_FALSE(FPatchPoint::Find(TEXT("ATestBuildable::BeginPlay"))->IsPatched());
    EXPECT_FALSE(CraftPoint().IsPatched());
    // Unhooking a function that has no patch point returns false.
    EXPECT_FALSE(UNHOOK(ATestBuildable::Repaint, 1));
}

TEST_F(Host_HookManager, ModuleLogsTheSizeOfTheMemberPointerBeforeRegistering)
{
    // Has to exist before the hook is placed, since the test is about the first record that
    // hooking produces.
    FLogCapture Log;
    HOOK_BEFORE(ATestBuildable::Craft, [](auto&, ATestBuildable*, int32) {});
    const TArray<FLogRecord> Records = Log.GetRecords();
    ASSERT_FALSE(Records.IsEmpty());
    EXPECT_EQ(Records[0].Category, FName(TEXT("LogNativeHookManager")));
    EXPECT_EQ(Records[0].Verbosity, ELogVerbosity::Display);
    // 16 bytes is the size of a member function pointer made of two 64-bit words, as in the
    // Itanium C++ ABI. On a platform with another layout the number would differ.
    EXPECT_EQ(Records[0].Message, TEXT("Size of member pointer is 16"));
}
