#include "Benchrush.h"
#include "BenchrushCraftingTick.h"
#include "BenchrushProducedCounts.h"
#include "BenchrushTestBench.h"
#include "BRX_BenchrushConfigStruct.h"
#include "BRXBPLib.h"
#include "Crafting/KSRecipe.h"
#include "Crafting/KSWorkBench.h"
#include "Inventory/KSInventoryComponent.h"
#include "Inventory/KSItemDescriptor.h"
#include "Modules/ModuleManager.h"
#include "Patching/PatchPoint.h"
#include "ReflectedNames.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ScriptClass.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    // Used as input only: NaN equals nothing, itself included, so it could not serve as an
    // expected value.
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

    class Benchrush_Tick : public ::testing::Test
    {
    protected:
        // Must stay above Crafting: members are built in order of declaration, and the bench is
        // spawned into this session.
        FKestrovaTestSession Session{{TEXT("Benchrush")}, {FBenchrushTestBench::Content()}};
        FBenchrushTestBench Crafting{Session};
    };

    struct FMultiplierCase
    {
        int32 Count;
        float Speed;
        float Cap;
        float Expected;
    };

    // One tick of a bench that starts from Progress with Count items made in a row; Duration is the bench's
    // production time, Factor its speed factor.
    struct FTickCase
    {
        // The cases name their fields, and such initializers must follow the order of declaration,
        // so moving a field breaks them. The defaults describe a tick that makes nothing; a case
        // states only what differs.
        const char* Name;
        float Speed = 0.f;
        float Cap = 0.f;
        int32 Limit = 0;
        int32 Count = 0;
        float Progress = 0.f;
        float Delta = 0.f;
        float Duration = 1.f;
        float Factor = 1.f;
        int32 Ore = 1000;
        int32 ExpectedMade = 0;
        // 0 after any tick that reached the crafting loop, because leftover progress is dropped;
        // other values come from ticks that ended early.
        float ExpectedProgress = 0.f;
        int32 ExpectedCount = 0;
        // The player state's reports; a tick that ends early tells it nothing.
        TArray<int32> ExpectedReports = {};
    };
}

TEST(Benchrush_Multiplier, GrowsWithTheCountUpToTheCapAndNeverBelowOne)
{
    // Five items give 5 * 0.1 + 1 = 1.5, and 300 give 31, cut to 2. With a cap of 0.5 the minimum
    // is 0.5, which the floor lifts to 1; a count of -5 gives 0.5 and is lifted too.
    const FMultiplierCase Cases[] = {
        {0, 0.1f, 2.f, 1.f},  {5, 0.1f, 2.f, 1.5f}, {10, 0.1f, 2.f, 2.f}, {300, 0.1f, 2.f, 2.f},
        // The cap comes before the floor: a cap below 1 still gives 1.
        {0, 0.1f, 0.5f, 1.f}, {40, 0.1f, 0.5f, 1.f},
        // An all-zero configuration, and a count below zero from a script.
        {7, 0.f, 0.f, 1.f},   {-5, 0.1f, 2.f, 1.f},
    };
    for (const FMultiplierCase& Case : Cases)
    {
        // The comparison allows for rounding, which 0.1 needs as it has no exact float.
        EXPECT_FLOAT_EQ(UBRXBPLib::GetCurrentProductionMultiplier(Case.Count, Case.Speed, Case.Cap), Case.Expected)
            << "count " << Case.Count << ", speed " << Case.Speed << ", cap " << Case.Cap;
    }
}

TEST(Benchrush_Module, LoadsAsAGameModuleThatHooksTheThreeBenchFunctions)
{
    FKestrovaTestSession Session({TEXT("Benchrush")});
    IModuleInterface* const Module = FModuleManager::Get().GetModule(TEXT("Benchrush"));
    // Ends the test here on failure, since the next line uses the pointer.
    ASSERT_NE(Module, nullptr);
    EXPECT_TRUE(Module->IsGameModule());
    // The ids are the qualified function names that StartupModule gives to HOOK_OF.
    for (const TCHAR* HookId :
         {TEXT("UKSWorkBench::SetRecipe"), TEXT("UKSWorkBench::SetWorkBenchUser"), TEXT("UKSWorkBench::TickProducing")})
    {
        EXPECT_TRUE(FPatchPoint::Find(HookId)->IsPatched()) << FString(HookId).ToUtf8();
    }
}

// What the mod's content binds to by name.
TEST(Benchrush_Module, RegistersItsConfigurationRecordAndScriptLibrary)
{
    FKestrovaTestSession Session({TEXT("Benchrush")});
    // The arrays are compared element by element, so reordering the fields fails as well as
    // renaming one.
    EXPECT_EQ(GetReflectedFieldNames(TEXT("/Script/Benchrush.BRX_BenchrushConfigStruct")),
              (TArray<FString>{TEXT("SpeedMultiplier"), TEXT("MaxSpeedMultiplier"), TEXT("LimitPerTick"),
                               TEXT("MaxVfxSparkCount")}));
    EXPECT_EQ(GetReflectedParameterNames(TEXT("/Script/Benchrush.BRXBPLib"), TEXT("GetCurrentProductionMultiplier")),
              (TArray<FString>{TEXT("producedCount"), TEXT("speedMultiplier"), TEXT("maxSpeedMultiplier")}));
    EXPECT_EQ(GetReflectedParameterNames(TEXT("/Script/Benchrush.BRXBPLib"), TEXT("GetProducedCount")),
              TArray<FString>{TEXT("bench")});
}

TEST_F(Benchrush_Tick, ReplacesTheGamesTick)
{
    const FTickCase Cases[] = {
        {.Name = "zero configuration makes every whole item and drops the rest",
         .Delta = 2.5f, .ExpectedMade = 2, .ExpectedCount = 2, .ExpectedReports = {2}},
        {.Name = "progress below one item stays", .Delta = 0.4f, .ExpectedProgress = 0.4f},
        {.Name = "a multiplier of 1.5 after five in a row",
         .Speed = 0.1f, .Cap = 2.f, .Count = 5, .Delta = 0.7f, .ExpectedMade = 1, .ExpectedCount = 6,
         .ExpectedReports = {1}},
        {.Name = "the cap holds after twenty in a row",
         .Speed = 0.1f, .Cap = 2.f, .Count = 20, .Delta = 0.45f, .ExpectedProgress = 0.9f, .ExpectedCount = 20},
        {.Name = "the speed factor counts", .Delta = 0.5f, .Factor = 4.f, .ExpectedMade = 2, .ExpectedCount = 2,
         .ExpectedReports = {2}},
        {.Name = "a limit of one at 2.7", .Limit = 1, .Delta = 2.7f, .ExpectedMade = 1, .ExpectedCount = 1,
         .ExpectedReports = {1}},
        {.Name = "a negative limit makes nothing but reports 0 and drops the progress",
         .Limit = -1, .Delta = 1.f, .ExpectedReports = {0}},
        {.Name = "running out of ore ends the tick", .Delta = 3.f, .Ore = 1, .ExpectedMade = 1, .ExpectedCount = 1,
         .ExpectedReports = {1}},
        {.Name = "the count wraps at 65535", .Count = 65535, .Delta = 1.f, .ExpectedMade = 1, .ExpectedCount = 0,
         .ExpectedReports = {1}},
        {.Name = "more whole items than single precision counts down one by one",
         .Progress = 1e9f, .Delta = 0.f, .Ore = 300, .ExpectedMade = 300, .ExpectedCount = 300,
         .ExpectedReports = {300}},
        // A gain beyond counting completes what ingredients and limit allow; one that is no number makes none.
        {.Name = "a production time of zero", .Progress = 0.3f, .Delta = 1.f, .Duration = 0.f, .Ore = 7,
         .ExpectedMade = 7, .ExpectedCount = 7, .ExpectedReports = {7}},
        {.Name = "a production time too short to count", .Limit = 3, .Progress = 0.3f, .Delta = 1.f,
         .Duration = 1e-45f, .ExpectedMade = 3, .ExpectedCount = 3, .ExpectedReports = {3}},
        {.Name = "a configured multiplier that overflows the progress",
         .Speed = 3e38f, .Cap = 3e38f, .Count = 3, .Progress = 0.3f, .Delta = 2.f, .Ore = 5, .ExpectedMade = 5,
         .ExpectedCount = 8, .ExpectedReports = {5}},
        {.Name = "nought by nought", .Progress = 0.3f, .Delta = 0.f, .Duration = 0.f, .ExpectedProgress = 0.3f},
        {.Name = "infinity times zero", .Progress = 0.3f, .Delta = 1.f, .Duration = 0.f, .Factor = 0.f,
         .ExpectedProgress = 0.3f},
        {.Name = "a speed factor that is no number", .Progress = 0.3f, .Delta = 1.f, .Factor = NaN,
         .ExpectedProgress = 0.3f},
        // Progress that runs backwards never reaches an item.
        {.Name = "a negative production time", .Progress = 0.3f, .Delta = 1.f, .Duration = -2.f,
         .ExpectedProgress = -0.2f},
        {.Name = "a negative speed factor", .Progress = 0.3f, .Delta = 1.f, .Factor = -1.f,
         .ExpectedProgress = -0.7f},
        {.Name = "a progress that is no number starts again", .Progress = NaN, .Delta = 1.f},
    };
    for (const FTickCase& Case : Cases)
    {
        FBenchrushTestBench Test(Session, Case.Ore);
        FBenchrushTestBench::Configure(Case.Speed, Case.Cap, Case.Limit);
        FBenchrushProducedCounts::Add(Test.Bench, Case.Count);
        Test.Bench->CurrentProgress = Case.Progress;
        Test.Bench->ProductionDuration = Case.Duration;
        Test.Bench->SpeedFactor = Case.Factor;

        Test.Bench->TickProducing(Case.Delta);

        EXPECT_EQ(Case.Ore - Test.GetOre(), Case.ExpectedMade) << Case.Name;
        EXPECT_FLOAT_EQ(Test.Bench->CurrentProgress, Case.ExpectedProgress) << Case.Name;
        EXPECT_EQ(UBRXBPLib::GetProducedCount(Test.Bench), Case.ExpectedCount) << Case.Name;
        EXPECT_EQ(Test.GetReports(), Case.ExpectedReports) << Case.Name;
    }
}

TEST_F(Benchrush_Tick, AGainBeyondCountingOnARecipeThatUsesNothingEndsItsTickAtTheBound)
{
    static UClass* const FreeRecipe = [] {
        UClass* const Recipe =
            CreateScriptClass(UKSRecipe::StaticClass(), TEXT("Recipe_Free"), CreatePackage(TEXT("/Game/Benchrush")));
        CastChecked<UKSRecipe>(Recipe->GetDefaultObject())->ManualManufacturingDuration = 1.f;
        return Recipe;
    }();
    const struct
    {
        int32 Limit;
        int32 ExpectedMade;
    } Cases[] = {{0, FBenchrushCraftingTick::MaxItemsPerTick}, {10, 10}, {-1, 0}};
    for (const auto& Case : Cases)
    {
        FBenchrushTestBench Test(Session);
        Test.Bench->SetRecipe(FreeRecipe);
        FBenchrushTestBench::Configure(0.f, 0.f, Case.Limit);
        Test.Bench->ProductionDuration = 0.f;

        Test.Bench->TickProducing(1.f);

        EXPECT_EQ(Test.GetReports(), TArray<int32>{Case.ExpectedMade}) << Case.Limit;
        EXPECT_EQ(Test.Bench->CurrentProgress, 0.f) << Case.Limit;
    }
}

TEST_F(Benchrush_Tick, SpeedFactorIsTakenAgainFromBaseAndExponentAfterTheItems)
{
    // The first half second leaves the progress at 0.5, below one item, so the factor stays 1. The
    // second completes the item still at factor 1, and only then is the factor taken as 2 to the
    // power of 3. Taken at the start of a tick, it would already be 8 after the first.
    Crafting.Bench->SpeedBase = 2.f;
    Crafting.Bench->SpeedExponent = 3;
    Crafting.Bench->TickProducing(0.5f);
    EXPECT_FLOAT_EQ(Crafting.Bench->SpeedFactor, 1.f);
    Crafting.Bench->TickProducing(0.5f);
    EXPECT_FLOAT_EQ(Crafting.Bench->SpeedFactor, 8.f);
}

TEST_F(Benchrush_Tick, SettingRecipeOrUserStartsTheCountAgainAlsoWithTheSameValue)
{
    const TFunction<void(UKSWorkBench&)> Settings[] = {
        [](UKSWorkBench& Bench) { Bench.SetRecipe(Bench.GetRecipe()); },
        [](UKSWorkBench& Bench) { Bench.SetWorkBenchUser(Bench.GetWorkBenchUser()); },
        [](UKSWorkBench& Bench) { Bench.SetRecipe(nullptr); },
    };
    for (const TFunction<void(UKSWorkBench&)>& Set : Settings)
    {
        FBenchrushProducedCounts::Reset(Crafting.Bench);
        Crafting.Bench->TickProducing(3.f);
        // Makes sure there is a count to clear; otherwise the 0 below would prove nothing.
        ASSERT_EQ(UBRXBPLib::GetProducedCount(Crafting.Bench), 3);
        Set(*Crafting.Bench);
        EXPECT_EQ(UBRXBPLib::GetProducedCount(Crafting.Bench), 0);
        // The last setting leaves the bench without a recipe, so each round puts it back before
        // another can craft.
        Crafting.Bench->SetRecipe(FBenchrushTestBench::OneOreRecipe());
    }
}

TEST_F(Benchrush_Tick, TakesTheBenchesOwnInventoryFirstAndKeepsProgressWithoutAny)
{
    // This bench has neither user nor inventory. Its progress passes 1 after the first tick, yet
    // nothing completes and the second tick still adds to it: 1.5 + 0.25 = 1.75.
    UKSWorkBench* const Lonely = FBenchrushTestBench::MakeBench(Session);
    Lonely->SetRecipe(FBenchrushTestBench::OneOreRecipe());
    Lonely->TickProducing(1.5f);
    Lonely->TickProducing(0.25f);
    EXPECT_FLOAT_EQ(Lonely->CurrentProgress, 1.75f);
    EXPECT_EQ(UBRXBPLib::GetProducedCount(Lonely), 0);

    UKSInventoryComponent* const Own = NewObject<UKSInventoryComponent>(Lonely->GetOwner());
    Own->AddItems(FItemAmount(FBenchrushTestBench::Ore(), 5));
    // The user carries ore too, so the test shows which inventory is used: two items take the
    // bench's ore from 5 to 3 and leave the user's 1000 alone.
    Crafting.Bench->Inventory = Own;
    Crafting.Bench->TickProducing(2.f);
    EXPECT_EQ(Own->GetNumItems(FBenchrushTestBench::Ore()), 3);
    EXPECT_EQ(Crafting.GetOre(), 1000);
}

TEST_F(Benchrush_Tick, CraftsInTheWorldTickFasterWithEachItem)
{
    // Three ticks at 1.5 reach 1.125 and two at 2.5 reach 1.25; the excess is dropped each time.
    // Were it carried over, the fifth item would need one tick instead of two. All these values
    // are exact in binary, so no rounding shifts a tick.
    FBenchrushTestBench::Configure(0.5f, 3.f, 0);
    // Multipliers 1, 1.5, 2, 2.5, 3, 3, ...: ticks of 0.25 s finish items after 4, 3, 2, 2, 2 and 2 ticks.
    TArray<int32> TicksPerItem;
    int32 Ticks = 0;
    // Six items take 15 ticks; the bound of 100 turns a bench that never crafts into a failed
    // comparison instead of an endless loop.
    while (TicksPerItem.Num() < 6 && Ticks < 100)
    {
        const int32 Before = Crafting.GetOre();
        // Ticks the world and not the bench, so this also covers the way from the world to the
        // component.
        Session.Tick(0.25f);
        ++Ticks;
        if (Crafting.GetOre() != Before)
        {
            TicksPerItem.Add(Ticks);
            Ticks = 0;
        }
    }
    EXPECT_EQ(TicksPerItem, (TArray<int32>{4, 3, 2, 2, 2, 2}));
}

TEST_F(Benchrush_Tick, ANewBenchInADestroyedBenchesSlotStartsFromZero)
{
    UKSWorkBench* const Old = FBenchrushTestBench::MakeBench(Session);
    FBenchrushProducedCounts::Add(Old, 42);
    // Noted before the bench goes, as the object cannot be asked once it is collected.
    const int32 Slot = Old->GetUniqueID();
    Old->GetOwner()->Destroy();
    Session.Tick(0.f);
    // Destroying the building only marks it and its component; the slot becomes free when the
    // collector has run.
    CollectGarbage();

    UKSWorkBench* New = nullptr;
    // A new object may get another free slot first, so objects are made until one lands in the old
    // slot, at most 64 of them.
    for (int32 Attempt = 0; Attempt < 64 && (New == nullptr || New->GetUniqueID() != Slot); ++Attempt)
    {
        New = NewObject<UKSWorkBench>(GetTransientOuter());
    }
    ASSERT_EQ(New->GetUniqueID(), Slot) << "the object system did not reuse the slot";
    // A weak pointer holds a serial number beside the slot's index, so the old entry of 42 does
    // not match the new bench.
    EXPECT_EQ(UBRXBPLib::GetProducedCount(New), 0);
    EXPECT_EQ(UBRXBPLib::GetProducedCount(nullptr), 0);
}

// Without the mod's configuration, or outside any world, the record stays zero: multiplier 1, no limit.
TEST(Benchrush_Configuration, AllZeroWithoutConfigurationOrWorld)
{
    FKestrovaTestSession Session({TEXT("Benchrush")});
    FBenchrushTestBench Crafting(Session);
    // The multiplier comes out as max(min(1, 0), 1) = 1 and a limit of 0 is none, so 3.5 s make
    // three items.
    Crafting.Bench->TickProducing(3.5f);
    EXPECT_EQ(Crafting.GetReports(), TArray<int32>{3});

    const UKSWorkBench* const Stray = NewObject<UKSWorkBench>(GetTransientOuter());
    const FBRX_BenchrushConfigStruct Config = FBenchrushCraftingTick::ReadConfiguration(Stray);
    EXPECT_EQ(Config.SpeedMultiplier, 0.f);
    EXPECT_EQ(Config.MaxSpeedMultiplier, 0.f);
    EXPECT_EQ(Config.LimitPerTick, 0);
    EXPECT_EQ(Config.MaxVfxSparkCount, 0);
}

TEST(Benchrush_Configuration, ReadsTheConfigurationAtEveryTick)
{
    FKestrovaTestSession Session({TEXT("Benchrush")}, {FBenchrushTestBench::Content()});
    FBenchrushTestBench Crafting(Session);
    FBenchrushTestBench::Configure(0.f, 0.f, 1);
    // Has progress for three items but may finish one; the other two are dropped, so the next tick
    // starts from 0 and its report of 2 can only come from the new limit.
    Crafting.Bench->TickProducing(3.f);
    FBenchrushTestBench::Configure(0.f, 0.f, 2);
    Crafting.Bench->TickProducing(3.f);
    EXPECT_EQ(Crafting.GetReports(), (TArray<int32>{1, 2}));
    EXPECT_EQ(FBenchrushCraftingTick::ReadConfiguration(Crafting.Bench).LimitPerTick, 2);
}
