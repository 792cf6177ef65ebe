/*
 * Exercises the static functions of UTL_BPFL on buildings spawned in a test session that is given
 * the Tierlift module. Most tests let a building begin play, change its properties as a script
 * would, call one library function and read back what the building worked out again. The order
 * matters, because the change has to come after begin play for the recalculation to show. The
 * restart and generator tests walk a table of cases and stream the case's name into each failure.
 */
#include "Buildables/KSBuildableGeneratorFuel.h"
#include "Buildables/KSBuildablePowerStorage.h"
#include "Buildables/KSBuildableResourceExtractor.h"
#include "KestrovaTestSession.h"
#include "Modules/ModuleManager.h"
#include "Patching/HookMacros.h"
#include "Power/KSBatteryInfo.h"
#include "Power/KSPowerInfoComponent.h"
#include "TL_BPFL.h"

#include <gtest/gtest.h>

namespace
{
    // GoogleTest builds a new fixture object for each test, so every test has its own session and
    // sees no buildings left by another.
    class Tierlift_Library : public ::testing::Test
    {
    protected:
        FKestrovaTestSession Session{{TEXT("Tierlift")}};
    };

    // A storage that begins play at this capacity and stored energy, then has its capacity changed by a script.
    struct FRestartCase
    {
        const char* Name;
        float Stored;
        float NewCapacity;
        // When false, the test clears PowerConnection before the restart.
        bool bWired;
        // The PowerStore of the storage itself, checked apart from that of its battery.
        float ExpectedStored;
        // The rebuilt battery: the stored energy it was given, whether it was marked, the indicator level.
        float ExpectedBatteryStore;
        bool bExpectedOverridden;
        // A percentage of the new capacity for wired storages: 30 of 120 gives 25.
        uint8 ExpectedLevel;
    };

    struct FGeneratorCase
    {
        const char* Name;
        UClass* Class;
        float Fuel;
        bool bExpectedProducing;
    };
}

// A plain test without the fixture, because it makes its own session.
TEST(Tierlift_Module, LoadsWithTheDefaultModuleObject)
{
    FKestrovaTestSession Session({TEXT("Tierlift")});
    IModuleInterface* const Module = FModuleManager::Get().GetModule(TEXT("Tierlift"));
    ASSERT_NE(Module, nullptr);
    EXPECT_FALSE(Module->IsGameModule());
    // Blueprint assets refer to a native class by this path, so renaming the module or the class
    // would break them.
    EXPECT_EQ(UTL_BPFL::StaticClass()->GetPathName(), TEXT("/Script/Tierlift.TL_BPFL"));
}

TEST_F(Tierlift_Library, EveryFunctionDoesNothingForNull)
{
    UTL_BPFL::CalculateProductionCycleTime(nullptr);
    UTL_BPFL::FactoryBeginPlay(nullptr);
    UTL_BPFL::FuelGenBeginPlay(nullptr);
    UTL_BPFL::PowerStorageBeginPlay(nullptr);
    UTL_BPFL::PowerStorageRestart(nullptr);
    UTL_BPFL::StartPowerProduction(nullptr);
    EXPECT_EQ(UTL_BPFL::GetCDOQuiet(nullptr), nullptr);

    // A storage without its power info component is not touched either.
    AKSBuildablePowerStorage* const Storage = Session.Spawn<AKSBuildablePowerStorage>(
        [](AKSBuildablePowerStorage& Building) { Building.PowerStore = 80.f; });
    // Fetched before PowerInfo is cleared, since the storage is the way to reach it.
    const UKSBatteryInfo* const Battery = Storage->GetPowerInfo()->GetBatteryInfo();
    Storage->PowerInfo = nullptr;
    // The capacity is now below the 80 stored. A restart that still clamped would leave 10, so an
    // unchanged 80 shows that it stopped before that step.
    Storage->PowerStoreCapacity = 10.f;
    UTL_BPFL::PowerStorageRestart(Storage);
    EXPECT_EQ(Storage->PowerStore, 80.f);
    EXPECT_NE(Battery, nullptr);
}

TEST_F(Tierlift_Library, PowerStorageRestartRebuildsTheBatteryWithinTheCapacity)
{
    // In the first case 80 is cut to the new capacity of 50, which makes the storage full at level
    // 100. In the second, 30 fits into 120 and is kept. In the third the storage keeps its 80,
    // while the new battery is given nothing and is not marked as overridden.
    const FRestartCase Cases[] = {
        {"stored above a lowered capacity", 80.f, 50.f, true, 50.f, 50.f, true, 100},
        {"stored below the capacity", 30.f, 120.f, true, 30.f, 30.f, true, 25},
        {"unwired: only the battery is rebuilt", 80.f, 50.f, false, 80.f, 0.f, false, 0},
    };
    for (const FRestartCase& Case : Cases)
    {
        AKSBuildablePowerStorage* const Storage = Session.Spawn<AKSBuildablePowerStorage>(
            [&Case](AKSBuildablePowerStorage& Building) { Building.PowerStore = Case.Stored; });
        // Kept only to compare pointers: a different one afterwards shows that the battery was
        // replaced and not just edited.
        const UKSBatteryInfo* const OldBattery = Storage->GetPowerInfo()->GetBatteryInfo();
        Storage->PowerStoreCapacity = Case.NewCapacity;
        // Changed after begin play like the capacity, to show that the new battery takes its
        // limits from the storage's current properties.
        Storage->PowerInputCapacity = 7.f;
        if (!Case.bWired)
        {
            Storage->PowerConnection = nullptr;
        }
        // Sets a status and level that differ from what a wired restart should give, so Idle and a
        // non-zero level must come from the restart, while PowerOut and 0 show that nothing was
        // updated.
        Storage->UpdatePropertiesOnGameThread(EBatteryStatus::PowerOut, 0);

        UTL_BPFL::PowerStorageRestart(Storage);

        const UKSBatteryInfo* const Battery = Storage->GetPowerInfo()->GetBatteryInfo();
        ASSERT_NE(Battery, nullptr) << Case.Name;
        EXPECT_NE(Battery, OldBattery) << Case.Name;
        EXPECT_EQ(Battery->PowerStoreCapacity, Case.NewCapacity) << Case.Name;
        EXPECT_EQ(Battery->PowerInputCapacity, 7.f) << Case.Name;
        EXPECT_EQ(Storage->PowerStore, Case.ExpectedStored) << Case.Name;
        EXPECT_EQ(Battery->PowerStore, Case.ExpectedBatteryStore) << Case.Name;
        EXPECT_EQ(Battery->bPowerStoreOverridden, Case.bExpectedOverridden) << Case.Name;
        // The status and level follow the clamp; an unwired storage keeps its old ones.
        EXPECT_EQ(Storage->GetBatteryStatus(), Case.bWired ? EBatteryStatus::Idle : EBatteryStatus::PowerOut)
            << Case.Name;
        EXPECT_EQ(Storage->GetIndicatorLevel(), Case.ExpectedLevel) << Case.Name;
    }
}

TEST_F(Tierlift_Library, StartPowerProductionNeedsFuelOnlyForFuelGenerators)
{
    const FGeneratorCase Cases[] = {
        {"fuel generator without fuel", AKSBuildableGeneratorFuel::StaticClass(), 0.f, false},
        {"fuel generator with fuel", AKSBuildableGeneratorFuel::StaticClass(), 3.f, true},
        {"generator that burns nothing", AKSBuildableGenerator::StaticClass(), 0.f, true},
    };
    for (const FGeneratorCase& Case : Cases)
    {
        // The class is picked at run time and handled through the base type, so all cases go
        // through the same call.
        AKSBuildableGenerator* const Generator = Session.World->SpawnActor<AKSBuildableGenerator>(Case.Class);
        // The cast fails for the plain generator, which therefore runs with no fuel set and is
        // still expected to produce.
        if (AKSBuildableGeneratorFuel* const FuelGenerator = Cast<AKSBuildableGeneratorFuel>(Generator))
        {
            FuelGenerator->FuelAmount = Case.Fuel;
        }
        UTL_BPFL::StartPowerProduction(Generator);
        EXPECT_EQ(Generator->IsProducing(), Case.bExpectedProducing) << Case.Name;
    }
}

TEST_F(Tierlift_Library, BeginPlayFunctionsRunTheMostDerivedBeginPlayAgain)
{
    TArray<AKSBuildable*> Started;
    // The hook sits on the base class's BeginPlay, which derived versions reach through their
    // parent call, so one list records all three kinds of building. The default object is there to
    // find the virtual function's implementation.
    HOOK_AFTER_VIRTUAL(AKSBuildable::BeginPlay, GetMutableDefault<AKSBuildable>(),
                       [&Started](AKSBuildable* Building) { Started.Add(Building); });

    AKSBuildableResourceExtractor* const Extractor = Session.Spawn<AKSBuildableResourceExtractor>();
    // Set after the extractor has begun play, so the cycle time changes only if begin play runs
    // again: 1 / 2 = 0.5.
    Extractor->PurityMultiplier = 2.f;
    AKSBuildableGeneratorFuel* const FuelGenerator = Session.Spawn<AKSBuildableGeneratorFuel>();
    AKSBuildablePowerStorage* const Storage = Session.Spawn<AKSBuildablePowerStorage>();
    const UKSBatteryInfo* const OldBattery = Storage->GetPowerInfo()->GetBatteryInfo();
    // Drops what spawning recorded, leaving only the calls made through the library.
    Started.Reset();

    UTL_BPFL::FactoryBeginPlay(Extractor);
    UTL_BPFL::FuelGenBeginPlay(FuelGenerator);
    UTL_BPFL::PowerStorageBeginPlay(Storage);

    // Compares content and order, so a begin play that ran twice or not at all fails here.
    EXPECT_EQ(Started, (TArray<AKSBuildable*>{Extractor, FuelGenerator, Storage}));
    EXPECT_FLOAT_EQ(Extractor->GetProductionCycleTime(), 0.5f);
    EXPECT_NE(Storage->GetPowerInfo()->GetBatteryInfo(), OldBattery);
}

TEST_F(Tierlift_Library, CalculateProductionCycleTimeFollowsTheChangedExtractor)
{
    AKSBuildableResourceExtractor* const Extractor = Session.Spawn<AKSBuildableResourceExtractor>();
    EXPECT_FLOAT_EQ(Extractor->GetProductionCycleTime(), 1.f);
    Extractor->ExtractCycleTime = 6.f;
    Extractor->PurityMultiplier = 0.5f;
    UTL_BPFL::CalculateProductionCycleTime(Extractor);
    // The new cycle time is divided by the purity: 6 / 0.5 = 12.
    EXPECT_FLOAT_EQ(Extractor->GetProductionCycleTime(), 12.f);
}

TEST_F(Tierlift_Library, GetCDOQuietGivesTheClassDefaultObjectEveryTime)
{
    UObject* const First = UTL_BPFL::GetCDOQuiet(AKSBuildablePowerStorage::StaticClass());
    ASSERT_NE(First, nullptr);
    EXPECT_TRUE(First->HasAnyFlags(RF_ClassDefaultObject));
    // The second call must return the same object, not a fresh copy.
    EXPECT_EQ(UTL_BPFL::GetCDOQuiet(AKSBuildablePowerStorage::StaticClass()), First);
    EXPECT_EQ(First, GetDefault<AKSBuildablePowerStorage>());
}
