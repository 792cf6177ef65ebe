/*
 * Sets up a bench that is ready to craft and reads back what its ticks did. The constructor gives
 * a user ore and a player state, then a new bench the one-ore recipe and that user; tests tick the
 * bench and look at the ore left and the reports kept by the player state. Configure works on the
 * registry and not on one bench, so it holds for every bench ticked after it.
 */
#include "BenchrushTestBench.h"

#include "Buildables/KSBuildable.h"
#include "Configuration/ModConfigurationRegistry.h"
#include "Crafting/KSRecipe.h"
#include "Crafting/KSWorkBench.h"
#include "Inventory/KSInventoryComponent.h"
#include "Inventory/KSItemDescriptor.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerState.h"
#include "UObject/ScriptClass.h"

FModContent FBenchrushTestBench::Content()
{
    FModContent Content;
    Content.ModReference = TEXT("Benchrush");
    Content.ConfigurationDefaults = TEXT(R"({"SpeedMultiplier": 0.0, "MaxSpeedMultiplier": 0.0,
                                             "LimitPerTick": 0, "MaxVfxSparkCount": 0})");
    return Content;
}

void FBenchrushTestBench::Configure(float SpeedMultiplier, float MaxSpeedMultiplier, int32 LimitPerTick)
{
    // Exponent notation keeps every float a JSON float, also a whole one.
    const FString Values = FString::Printf(TEXT(R"({"SpeedMultiplier": %.9e, "MaxSpeedMultiplier": %.9e,
                                                    "LimitPerTick": %d})"),
                                           SpeedMultiplier, MaxSpeedMultiplier, LimitPerTick);
    // verify evaluates its argument even in builds that drop checks, so the configuration is set
    // in all of them.
    verify(FModConfigurationRegistry::Get().SetUserConfiguration(FConfigId(TEXT("Benchrush"), TEXT("")), Values,
                                                                 TEXT("test")));
}

FBenchrushTestBench::FBenchrushTestBench(const FKestrovaTestSession& Session, int32 NumOre)
{
    User = Session.Spawn<AKSCharacterPlayer>();
    PlayerState = Session.Spawn<AKSPlayerState>();
    // The tick finds the player state through the user; without this link GetReports would stay
    // empty.
    User->SetPlayerState(PlayerState);
    User->GetInventory()->AddItems(FItemAmount(Ore(), NumOre));

    Bench = MakeBench(Session);
    // With the mod loaded, this call and the next clear the bench's count, so a test has to add
    // its count after construction.
    Bench->SetRecipe(OneOreRecipe());
    Bench->SetWorkBenchUser(User);
}

UClass* FBenchrushTestBench::Ore()
{
    // The static keeps one ore class for the process, so the ore a user carries is the very class
    // the recipe asks for.
    static UClass* const Class =
        CreateScriptClass(UKSItemDescriptor::StaticClass(), TEXT("Desc_Ore"), CreatePackage(TEXT("/Game/Benchrush")));
    return Class;
}

// One ore makes one item in one second.
UClass* FBenchrushTestBench::OneOreRecipe()
{
    static UClass* const Class = [] {
        UClass* const Recipe =
            CreateScriptClass(UKSRecipe::StaticClass(), TEXT("Recipe_OneOre"), CreatePackage(TEXT("/Game/Benchrush")));
        // The recipe is handed over as a class, so its ingredients and duration belong on the
        // default object.
        UKSRecipe* const Defaults = CastChecked<UKSRecipe>(Recipe->GetDefaultObject());
        Defaults->Ingredients = {FItemAmount(Ore(), 1)};
        Defaults->ManualManufacturingDuration = 1.f;
        return Recipe;
    }();
    return Class;
}

UKSWorkBench* FBenchrushTestBench::MakeBench(const FKestrovaTestSession& Session)
{
    AKSBuildable* const Building = Session.Spawn<AKSBuildable>();
    UKSWorkBench* const Bench = NewObject<UKSWorkBench>(Building);
    Bench->RegisterComponent();
    return Bench;
}

int32 FBenchrushTestBench::GetOre() const
{
    return User->GetInventory()->GetNumItems(Ore());
}

TArray<int32> FBenchrushTestBench::GetReports() const
{
    TArray<int32> Counts;
    for (const FKSRecipeConstructedReport& Report : PlayerState->GetRecipeReportsForHost())
    {
        Counts.Add(Report.NumConstructed);
    }
    return Counts;
}
