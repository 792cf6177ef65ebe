/*
 * Changes an extractor, a power storage and a fuel generator by writing their fields, then calls
 * the library function that goes with each change. The buildings are spawned when the world begins
 * play, and each is handled on its own tick. State is read before and after the library calls, so
 * that each log line shows their effect.
 */
#include "Content/ModContentScripts.h"

#include "Buildables/KSBuildableGeneratorFuel.h"
#include "Buildables/KSBuildablePowerStorage.h"
#include "Buildables/KSBuildableResourceExtractor.h"
#include "Content/ScriptFunctionCall.h"
#include "Engine/World.h"
#include "Power/KSBatteryInfo.h"
#include "Power/KSPowerInfoComponent.h"

namespace
{
    const TCHAR* const Library = TEXT("/Script/Tierlift.TL_BPFL");
    constexpr int32 PurityTick = 10;
    constexpr int32 CapacityTick = 15;
    constexpr int32 GeneratorTick = 25;
}

// The mod's visual scripts change buildings of the game, then have the library bring them in line again.
class FTierliftContentScript final : public IHostContentScript
{
public:
    virtual void OnWorldBegunPlay(UWorld& World) override
    {
        Extractor = Spawn<AKSBuildableResourceExtractor>(World, [](AKSBuildableResourceExtractor& Miner) {
            Miner.ExtractCycleTime = 2.f;
        });
        // The 80 stored here is chosen against the capacity of 50 set later, so that the cut
        // leaves more in store than fits.
        Storage = Spawn<AKSBuildablePowerStorage>(World, [](AKSBuildablePowerStorage& Battery) {
            Battery.PowerStore = 80.f;
        });
        Generator = World.SpawnActor<AKSBuildableGeneratorFuel>();
    }

    virtual void OnTick(UWorld& /*World*/, int32 TickNumber) override
    {
        if (TickNumber == PurityTick)
        {
            // Read before the multiplier changes, since afterwards the old cycle time could no
            // longer be had from the extractor.
            const float Before = Extractor->GetProductionCycleTime();
            Extractor->PurityMultiplier = 2.f;
            FScriptFunctionCall::Call(Library, TEXT("CalculateProductionCycleTime"), Extractor);
            UE_LOG(LogHostContent, Display, TEXT("Tierlift: an extractor moved to a pure node: cycle %.2f s -> %.2f s"),
                   Before, Extractor->GetProductionCycleTime());
        }
        else if (TickNumber == CapacityTick)
        {
            // Keeps the stored amount from before the cut. The log sets it beside the building's
            // own value, the one in its battery info and the indicator level, to show whether they
            // agree after the restart.
            const float Before = Storage->PowerStore;
            Storage->PowerStoreCapacity = 50.f;
            FScriptFunctionCall::Call(Library, TEXT("PowerStorageRestart"), Storage);
            UE_LOG(LogHostContent, Display,
                   TEXT("Tierlift: a storage's capacity cut to %.0f: stored %.0f -> %.0f, battery %.0f, indicator %d"),
                   Storage->PowerStoreCapacity, Before, Storage->PowerStore,
                   Storage->GetPowerInfo()->GetBatteryInfo()->PowerStore, int32(Storage->GetIndicatorLevel()));
        }
        else if (TickNumber == GeneratorTick)
        {
            // Call deduces the argument's type from what it is given. A variable of the base type
            // makes it pass an AKSBuildableGenerator pointer instead of one to the fuel
            // generator's class.
            AKSBuildableGenerator* const AnyGenerator = Generator;
            FScriptFunctionCall::Call(Library, TEXT("StartPowerProduction"), AnyGenerator);
            // Saved before fuel is added, because the second start can change the answer and both
            // results go into one log line.
            const bool bWithoutFuel = Generator->IsProducing();
            Generator->FuelAmount = 10.f;
            FScriptFunctionCall::Call(Library, TEXT("StartPowerProduction"), AnyGenerator);
            UE_LOG(LogHostContent, Display,
                   TEXT("Tierlift: a fuel generator started without fuel: %s; with fuel: %s"),
                   bWithoutFuel ? TEXT("producing") : TEXT("idle"),
                   Generator->IsProducing() ? TEXT("producing") : TEXT("idle"));
        }
    }

private:
    // SetUp runs before the building's begin-play, as a saved building's state is laid in.
    template <class T, class SetUpType>
    static T* Spawn(UWorld& World, SetUpType&& SetUp)
    {
        // A deferred spawn holds back begin-play until FinishSpawning. Values laid in between are
        // there when begin-play runs; with a plain SpawnActor they would come too late for it.
        T* const Building = World.SpawnActorDeferred<T>(T::StaticClass(), FTransform::Identity);
        SetUp(*Building);
        Building->FinishSpawning(FTransform::Identity);
        return Building;
    }

    // Set when the world begins play and used by the ticks after it.
    AKSBuildableResourceExtractor* Extractor = nullptr;
    AKSBuildablePowerStorage* Storage = nullptr;
    AKSBuildableGeneratorFuel* Generator = nullptr;
};

TUniquePtr<IHostContentScript> MakeTierliftContentScript()
{
    return MakeUnique<FTierliftContentScript>();
}
