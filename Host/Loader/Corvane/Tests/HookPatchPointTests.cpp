/*
 * Exercises patch points directly, without the hook manager: a test finds a point by its string
 * id, swaps its target for a plain function, and calls the game function to see which code runs.
 * Replacements take the object as an explicit first parameter, followed by the function's own
 * arguments. Points are shared by the whole process, so the fixture restores them after each test.
 */
#include "HookTestGame.h"

#include <gtest/gtest.h>

namespace
{
    int32 CraftTwice(ATestBuildable* Buildable, int32 Count)
    {
        Buildable->Trace += "replacement ";
        return Count * 2;
    }

    // Leaves Trace alone, so the trace in the swap test has one "replacement " although two
    // replaced calls were made.
    int32 CraftNegated(ATestBuildable*, int32 Count)
    {
        return -Count;
    }

    // The typed parameter lets the compiler reject a function without Craft's signature before the
    // cast erases the type.
    void* AsTarget(int32 (*Function)(ATestBuildable*, int32))
    {
        return reinterpret_cast<void*>(Function);
    }

    // Leaves the point as the game made it, whatever a test swapped in.
    class Host_PatchPoint : public ::testing::Test
    {
    protected:
        virtual void TearDown() override { FPatchPoint::RestoreAll(); }
    };
}

TEST_F(Host_PatchPoint, SwapsReturnThePreviousTargetAndRestoreReachesTheGameAgain)
{
    FPatchPoint* const Point = FPatchPoint::Find(TEXT("ATestBuildable::Craft"));
    ASSERT_NE(Point, nullptr);
    EXPECT_FALSE(Point->IsPatched());
    ATestBuildable Buildable;

    EXPECT_EQ(Point->SwapTarget(AsTarget(&CraftTwice)), Point->GetOriginal());
    EXPECT_TRUE(Point->IsPatched());
    EXPECT_EQ(Buildable.Craft(4), 8);
    EXPECT_EQ(Point->SwapTarget(AsTarget(&CraftNegated)), AsTarget(&CraftTwice));
    EXPECT_EQ(Buildable.Craft(4), -4);

    // Goes straight back to the game's code, not to the target before the last swap: Craft(4)
    // gives 40 again, not 8.
    Point->Restore();
    EXPECT_FALSE(Point->IsPatched());
    EXPECT_EQ(Buildable.Craft(4), 40);
    EXPECT_EQ(Buildable.Trace, "replacement game ");
}

TEST_F(Host_PatchPoint, UnknownIdsAndNullTargetsAreRefused)
{
    EXPECT_EQ(FPatchPoint::Find(TEXT("ATestBuildable::Repaint")), nullptr);
    // Ids are compared with regard to case.
    EXPECT_EQ(FPatchPoint::Find(TEXT("ATestBuildable::craft")), nullptr);
    EXPECT_EQ(FPatchPoint::Find(nullptr), nullptr);

    FPatchPoint* const Point = FPatchPoint::Find(TEXT("ATestBuildable::Craft"));
    ASSERT_NE(Point, nullptr);
    // Null here means the swap was refused; an accepted swap returns the previous target.
    EXPECT_EQ(Point->SwapTarget(nullptr), nullptr);
    EXPECT_FALSE(Point->IsPatched());
    ATestBuildable Buildable;
    EXPECT_EQ(Buildable.Craft(1), 10);
}

// A subclass that calls Super runs the base class's point; one that replaces the function runs its own code.
TEST_F(Host_PatchPoint, VirtualOverridesReachTheBaseClassPointOnlyThroughSuper)
{
    FPatchPoint* const Point = FPatchPoint::Find(TEXT("ATestBuildable::BeginPlay"));
    ASSERT_NE(Point, nullptr);
    using FBeginPlay = void (*)(ATestBuildable*);
    const FBeginPlay Replacement = [](ATestBuildable* Buildable) { Buildable->Trace += "patched "; };
    Point->SwapTarget(reinterpret_cast<void*>(Replacement));

    ATestFactory Factory;
    ATestStorage Storage;
    // Calling through the base class shows that virtual dispatch still picks the factory's
    // override first; the patched code is reached only from its Super call.
    ATestBuildable& FactoryAsBuildable = Factory;
    FactoryAsBuildable.BeginPlay();
    Storage.BeginPlay();

    EXPECT_EQ(Factory.Trace, "patched factory ");
    EXPECT_EQ(Storage.Trace, "storage ");
}

TEST_F(Host_PatchPoint, ConstFunctionsPassOutArraysAndReferenceResultsThrough)
{
    const ATestBuildable Buildable;
    TArray<int32> Modes;
    Buildable.GetSupportedModes(Modes);
    EXPECT_EQ(Modes, (TArray<int32>{1, 2}));
    EXPECT_EQ(&Buildable.GetLabel(), &Buildable.Label);
    EXPECT_NE(FPatchPoint::Find(TEXT("ATestBuildable::GetSupportedModes")), nullptr);
    EXPECT_NE(FPatchPoint::Find(TEXT("ATestBuildable::GetLabel")), nullptr);
}
