// Filling a typical mod record (a section, numbers, texts, enumerations, arrays) from its configuration, as mods
// do at every tick, against walking the configuration tree by field names on every fill.

#include "Configuration/ConfigManager.h"
#include "Configuration/ConfigPropertySection.h"
#include "Configuration/ModConfigurationRegistry.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Loader/ModLoader.h"
#include "TestConfigRecord.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
    // Both benchmarks fill from this one text, so their times compare the same work. Mode is given
    // by its name and ModeByValue by its number, which covers both ways to write an enumeration.
    // Points is an array of objects, so a fill also has to go into nested records.
    const TCHAR* const RecordDefaults = TEXT(R"({
        "Stuck": { "bCancelWhenStuck": true, "StuckSeconds": 2.0, "StuckRatio": 0.25 },
        "LimitPerTick": 3, "SmallCount": 200, "BigCount": 2000000000, "SpeedMultiplier": 0.1,
        "Title": "Bench", "Tag": "Fast", "Caption": "Crafting", "Mode": "Gentle", "ModeByValue": 2,
        "Steps": [1, 2, 3], "Names": ["a", "b"], "Points": [{ "X": 1, "Y": 2 }, { "X": 3, "Y": 4 }]
    })");

    const FConfigId RecordId(TEXT("Bencher"), FString());

    // An engine with one game instance whose configuration manager knows the record's configuration.
    class FConfigSession
    {
    public:
        // The order matters: the reflected types are registered first, leftovers in the registries
        // are cleared, and the configuration is registered before the game instance is created, so
        // it is already there when the instance's manager comes up.
        FConfigSession()
        {
            ProcessNewlyLoadedUObjects();
            FModLoader::Get().ResetForTests();
            FModConfigurationRegistry::Get().ResetForTests();
            UEngine::StartEngine();
            bRegistered = FModConfigurationRegistry::Get().RegisterConfiguration(RecordId, RecordDefaults);
            Manager = GEngine->CreateGameInstance()->GetSubsystem<UConfigManager>();
        }

        // The engine goes first and its objects are collected before the registries are emptied.
        ~FConfigSession()
        {
            UEngine::StopEngine();
            CollectGarbage();
            FModLoader::Get().ResetForTests();
            FModConfigurationRegistry::Get().ResetForTests();
        }

        bool IsReady(benchmark::State& State) const
        {
            // The manager is tested before it is used, so a missing one ends as a reported error
            // and not as a crash.
            if (!bRegistered || !Manager || !Manager->GetConfigurationRootSection(RecordId))
            {
                // Marks the run as failed but does not leave the benchmark function, so the caller
                // has to return when it gets false.
                State.SkipWithError("the record's configuration could not be set up");
                return false;
            }
            return true;
        }

        bool bRegistered = false;
        UConfigManager* Manager = nullptr;
    };

    void BM_FillConfigurationStruct(benchmark::State& State)
    {
        FConfigSession Session;
        if (!Session.IsReady(State))
        {
            return;
        }
        // One record serves all rounds, so after the first round a fill writes over values that
        // are already there.
        FTestConfigRecord Record;
        // Holds the address of Record, which therefore has to stay in place for the whole loop.
        const FDynamicStructInfo Info{FTestConfigRecord::StaticStruct(), &Record};
        for (auto _ : State)
        {
            Session.Manager->FillConfigurationStruct(RecordId, Info);
            // Keeps the compiler from dropping fills whose result nobody reads.
            benchmark::DoNotOptimize(Record);
        }
    }
    BENCHMARK(BM_FillConfigurationStruct);

    // Where the time went before fills were planned: every field looked up by name, every key path built.
    void BM_FillByFieldNames(benchmark::State& State)
    {
        FConfigSession Session;
        if (!Session.IsReady(State))
        {
            return;
        }
        // The section and the root key are fetched once, outside the timed loop, so the time
        // measured is that of the walk through the fields.
        const UConfigPropertySection* Root = Session.Manager->GetConfigurationRootSection(RecordId);
        const FString RootKey = FModConfigurationRegistry::MakeKey(RecordId);
        FTestConfigRecord Record;
        for (auto _ : State)
        {
            // The key path points at RootKey and does not own it, so the string has to outlive the
            // call.
            Root->FillStruct(FTestConfigRecord::StaticStruct(), &Record, FConfigKeyPath{nullptr, &RootKey});
            benchmark::DoNotOptimize(Record);
        }
    }
    BENCHMARK(BM_FillByFieldNames);
}
