/*
 * Plays a short crafting session that exercises the mod's speed bonus and logs its effect. Loading
 * the modules hands the mod its configuration; the start of play builds the items and recipe as
 * script classes, then a player with ore who is set as the user of a workbench. From then on each
 * tick compares the player's plate count with the last one seen and logs a line when it has
 * changed. The tick handler uses the player and bench without a check, so the world must have
 * begun play first.
 */
#include "Content/ModContentScripts.h"

#include "Buildables/KSBuildable.h"
#include "Content/ScriptFunctionCall.h"
#include "Crafting/KSRecipe.h"
#include "Crafting/KSWorkBench.h"
#include "Engine/World.h"
#include "Inventory/KSInventoryComponent.h"
#include "Inventory/KSItemDescriptor.h"
#include "Loader/ModLoader.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerState.h"
#include "UObject/ScriptClass.h"

namespace
{
    // Each plate made in a row adds half the base speed, up to three times the base speed.
    const TCHAR* const ConfigurationDefaults =
        TEXT(R"({"SpeedMultiplier": 0.5, "MaxSpeedMultiplier": 3.0, "LimitPerTick": 0, "MaxVfxSparkCount": 8})");
    // A plate takes two ore, so 40 ore is enough for 20 plates; after that the count stops
    // changing and the log goes quiet.
    constexpr int32 CarriedOre = 40;
}

// The mod's content brings its configuration; the game's content brings an iron plate recipe, and a player
// crafts plates at a workbench for the whole session.
class FBenchrushContentScript final : public IHostContentScript
{
public:
    virtual void OnModulesLoaded() override
    {
        FModContent Content;
        Content.ModReference = TEXT("Benchrush");
        Content.ConfigurationDefaults = ConfigurationDefaults;
        FModLoader::Get().LoadModContent(Content);
    }

    virtual void OnWorldBegunPlay(UWorld& World) override
    {
        UPackage* const Package = CreatePackage(TEXT("/Game/Resources"));
        UClass* const IronOre = CreateScriptClass(UKSItemDescriptor::StaticClass(), TEXT("Desc_IronOre"), Package);
        IronPlate = CreateScriptClass(UKSItemDescriptor::StaticClass(), TEXT("Desc_IronPlate"), Package);
        UClass* const PlateRecipe = CreateScriptClass(UKSRecipe::StaticClass(), TEXT("Recipe_IronPlate"), Package);
        // The bench is handed the recipe's class, not an instance, so the ingredients, products
        // and duration are written to the class's default object.
        UKSRecipe* const Recipe = CastChecked<UKSRecipe>(PlateRecipe->GetDefaultObject());
        Recipe->Ingredients = {FItemAmount(IronOre, 2)};
        Recipe->Products = {FItemAmount(IronPlate, 1)};
        Recipe->ManualManufacturingDuration = 0.25f;

        Player = World.SpawnActor<AKSCharacterPlayer>();
        Player->SetPlayerState(World.SpawnActor<AKSPlayerState>());
        Player->GetInventory()->AddItems(FItemAmount(IronOre, CarriedOre));
        // The component needs an actor to belong to, so a plain buildable is spawned just to be
        // its outer.
        Bench = NewObject<UKSWorkBench>(World.SpawnActor<AKSBuildable>());
        Bench->RegisterComponent();
        Bench->SetRecipe(PlateRecipe);
        Bench->SetWorkBenchUser(Player);
        UE_LOG(LogHostContent, Display,
               TEXT("Benchrush: a player crafts iron plates at a workbench, %.2f s a plate at the base speed"),
               Recipe->ManualManufacturingDuration);
    }

    virtual void OnTick(UWorld& /*World*/, int32 TickNumber) override
    {
        // Progress is read from the inventory rather than from an event of the bench. If two
        // plates arrived within one tick, they would share a single log line.
        const int32 Plates = Player->GetInventory()->GetNumItems(IronPlate);
        if (Plates == LastPlates)
        {
            return;
        }
        // Stays 0 in the log if the call yields no result.
        int32 InARow = 0;
        FScriptFunctionCall::CallWithResult(TEXT("/Script/Benchrush.BRXBPLib"), TEXT("GetProducedCount"), InARow,
                                            Bench);
        // With plates first seen at ticks 15 and 25, the lines report 15 and then 10 ticks. The
        // first interval counts from tick 0, as there is no plate before it. A shrinking interval
        // shows the bonus building up.
        UE_LOG(LogHostContent, Display,
               TEXT("Benchrush: plate %d done at tick %d, %d ticks after the one before; %d in a row"), Plates,
               TickNumber, TickNumber - LastPlateTick, InARow);
        LastPlates = Plates;
        LastPlateTick = TickNumber;
    }

private:
    UClass* IronPlate = nullptr;
    AKSCharacterPlayer* Player = nullptr;
    UKSWorkBench* Bench = nullptr;
    int32 LastPlates = 0;
    int32 LastPlateTick = 0;
};

TUniquePtr<IHostContentScript> MakeBenchrushContentScript()
{
    return MakeUnique<FBenchrushContentScript>();
}
