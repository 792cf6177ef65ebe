/*
 * Tests the work bench, the inventory and the power storage in a running world, with a small set
 * of content classes made at run time. Ore, ingot and the recipe that joins them are made on first
 * use and then shared by the tests, so no test may change them. The bench tests start from a
 * common setup of bench, user and player state: ore leaves an inventory, ingots reach the user and
 * the player state keeps the reports. Expected numbers are worked out by hand from the recipe's
 * two ore and two seconds.
 */
#include "Buildables/KSBuildablePowerStorage.h"
#include "Buildables/KSBuildable.h"
#include "Crafting/KSRecipe.h"
#include "Crafting/KSWorkBench.h"
#include "Inventory/KSInventoryComponent.h"
#include "Inventory/KSItemDescriptor.h"
#include "KestrovaTestSession.h"
#include "Patching/PatchPoint.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerState.h"
#include "Power/KSBatteryInfo.h"
#include "Power/KSPowerInfoComponent.h"
#include "UObject/ScriptClass.h"

#include <gtest/gtest.h>

namespace
{
    // Content's classes, made once per process: items are told apart by class, recipes live in their defaults.
    UClass* MakeContentClass(UClass* Parent, const TCHAR* Name)
    {
        return CreateScriptClass(Parent, Name, CreatePackage(TEXT("/Game/KestrovaTests")));
    }

    UClass* Ore()
    {
        static UClass* const Class = MakeContentClass(UKSItemDescriptor::StaticClass(), TEXT("Desc_Ore"));
        return Class;
    }

    UClass* Ingot()
    {
        static UClass* const Class = MakeContentClass(UKSItemDescriptor::StaticClass(), TEXT("Desc_Ingot"));
        return Class;
    }

    // Two ore make an ingot in two seconds.
    TSubclassOf<UKSRecipe> IngotRecipe()
    {
        // The lambda runs once, on the first call, so the default object is filled in before
        // anyone gets the class.
        static UClass* const Class = [] {
            UClass* const Recipe = MakeContentClass(UKSRecipe::StaticClass(), TEXT("Recipe_Ingot"));
            UKSRecipe* const Defaults = CastChecked<UKSRecipe>(Recipe->GetDefaultObject());
            Defaults->Ingredients = {FItemAmount(Ore(), 2)};
            Defaults->Products = {FItemAmount(Ingot(), 1)};
            Defaults->ManualManufacturingDuration = 2.f;
            return Recipe;
        }();
        return Class;
    }

    // A bench on a building of its own, and a user who carries ore.
    struct FGameBench
    {
        explicit FGameBench(const FKestrovaTestSession& Session, int32 NumOre)
        {
            User = Session.Spawn<AKSCharacterPlayer>();
            PlayerState = Session.Spawn<AKSPlayerState>();
            // The player state is tied to the user before any crafting, because the tests read the
            // reports of finished items from it.
            User->SetPlayerState(PlayerState);
            User->GetInventory()->AddItems(FItemAmount(Ore(), NumOre));
            // The building is the bench's outer and so becomes its owner. Registering the
            // component is what brings it into the world, so that it can tick.
            Bench = NewObject<UKSWorkBench>(Session.Spawn<AKSBuildable>());
            Bench->RegisterComponent();
        }

        int32 NumItems(UClass* Item) const { return User->GetInventory()->GetNumItems(Item); }

        UKSWorkBench* Bench = nullptr;
        AKSCharacterPlayer* User = nullptr;
        AKSPlayerState* PlayerState = nullptr;
    };

    struct FInventoryCase
    {
        const char* Name;
        int32 Start;
        int32 Add;
        int32 Remove;
        int32 Expected;
    };
}

TEST(Host_KestrovaPatchPoints, HookableGameFunctionsAreFoundByHookId)
{
    for (const TCHAR* HookId : {TEXT("AKSBuildable::BeginPlay"), TEXT("UKSWorkBench::SetRecipe"),
                                TEXT("UKSWorkBench::SetWorkBenchUser"), TEXT("UKSWorkBench::TickProducing")})
    {
        const FPatchPoint* const Point = FPatchPoint::Find(HookId);
        ASSERT_NE(Point, nullptr) << FString(HookId).ToUtf8();
        // No module is loaded in this test, so nothing should have hooked these functions.
        EXPECT_FALSE(Point->IsPatched()) << FString(HookId).ToUtf8();
    }
}

TEST(Host_KestrovaWorkBench, WorldTickCraftsOneBatchAtATimeWhileSomeoneWorks)
{
    FKestrovaTestSession Session;
    FGameBench Game(Session, 5);
    Game.Bench->SetRecipe(IngotRecipe());
    EXPECT_EQ(Game.Bench->ProductionDuration, 2.f);
    // Nobody at the bench: nothing moves.
    Session.Tick(1.f);
    EXPECT_EQ(Game.Bench->CurrentProgress, 0.f);

    Game.Bench->SetWorkBenchUser(Game.User);
    // Each tick adds its seconds divided by the duration of 2, and a full 1 is traded for a batch.
    // 1 s gives 0.5. 1.5 s gives 1.25, so a batch takes two ore and leaves 0.25. 3 s gives 1.75,
    // again one batch, leaving 0.75 and one ore. The last second reaches 1.25, but one ore is too
    // few, so the progress stays above 1 and nothing is taken.
    const float Steps[] = {1.f, 1.5f, 3.f, 1.f};
    const int32 ExpectedOre[] = {5, 3, 1, 1};
    const float ExpectedProgress[] = {0.5f, 0.25f, 0.75f, 1.25f};
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Session.Tick(Steps[Index]);
        EXPECT_EQ(Game.NumItems(Ore()), ExpectedOre[Index]) << "tick " << Index;
        EXPECT_FLOAT_EQ(Game.Bench->CurrentProgress, ExpectedProgress[Index]) << "tick " << Index;
    }
    EXPECT_EQ(Game.NumItems(Ingot()), 2);
    // One report for each finished batch, not one for the whole run.
    ASSERT_EQ(Game.PlayerState->GetRecipeReportsForHost().Num(), 2);
    EXPECT_EQ(Game.PlayerState->GetRecipeReportsForHost()[0].NumConstructed, 1);

    // Out of ore, the progress waits; choosing the recipe again starts it over.
    Game.Bench->SetRecipe(IngotRecipe());
    EXPECT_EQ(Game.Bench->CurrentProgress, 0.f);
}

TEST(Host_KestrovaWorkBench, CraftCompleteTakesFromTheBenchesInventoryFirst)
{
    FKestrovaTestSession Session;
    FGameBench Game(Session, 4);
    Game.Bench->SetRecipe(IngotRecipe());
    Game.Bench->SetWorkBenchUser(Game.User);
    // The bench's own inventory holds just enough for one batch and the user has four ore more, so
    // the counts afterwards show which of the two was used.
    UKSInventoryComponent* const Own = NewObject<UKSInventoryComponent>(Game.Bench->GetOwner());
    Own->AddItems(FItemAmount(Ore(), 2));
    Game.Bench->Inventory = Own;

    EXPECT_TRUE(Game.Bench->CanProduce(IngotRecipe(), Own));
    // Called directly, without a tick or any progress, so only the exchange of items is tested.
    Game.Bench->CraftComplete();
    // False although the user still has four ore: the answer depends on the inventory passed in
    // and on no other.
    EXPECT_FALSE(Game.Bench->CanProduce(IngotRecipe(), Own));
    EXPECT_FALSE(Game.Bench->CanProduce(nullptr, Own));
    EXPECT_EQ(Own->GetNumItems(Ore()), 0);
    EXPECT_EQ(Game.NumItems(Ore()), 4);
    // The ingredients came from the bench's inventory, but the product goes to the user.
    EXPECT_EQ(Game.NumItems(Ingot()), 1);
}

TEST(Host_KestrovaInventory, AddsAndRemovesWithinOneStackPerItem)
{
    FKestrovaTestSession Session;
    // Start and Add are both added, then Remove is taken away. Taking 9 from 2 ends at 0 and not
    // at -7. In the last row the sum would be 2147484000, which is 353 more than an int32 can
    // hold, so the count stops at the largest value where it would otherwise wrap to a negative
    // one.
    const FInventoryCase Cases[] = {
        {"add to an empty inventory", 0, 3, 0, 3},
        {"take part of a stack", 5, 0, 2, 3},
        {"take more than there is", 2, 0, 9, 0},
        {"non-positive amounts change nothing", 4, -3, -1, 4},
        {"a stack stops at the largest count", 2147483000, 1000, 0, 2147483647},
    };
    for (const FInventoryCase& Case : Cases)
    {
        // A new inventory for each row, so that counts do not add up across rows.
        UKSInventoryComponent* const Inventory = NewObject<UKSInventoryComponent>(Session.Spawn<AKSBuildable>());
        Inventory->AddItems(FItemAmount(Ore(), Case.Start));
        Inventory->AddItems(FItemAmount(Ore(), Case.Add));
        Inventory->RemoveItems(FItemAmount(Ore(), Case.Remove));
        EXPECT_EQ(Inventory->GetNumItems(Ore()), Case.Expected) << Case.Name;
        EXPECT_EQ(Inventory->IsEmpty(), Case.Expected == 0) << Case.Name;
    }
}

TEST(Host_KestrovaPowerStorage, BeginPlayBuildsAnEmptyBatteryOfTheStoragesCapacity)
{
    FKestrovaTestSession Session;
    // The values are set before begin-play because the battery is built there from the capacity of
    // that moment.
    AKSBuildablePowerStorage* const Storage = Session.Spawn<AKSBuildablePowerStorage>(
        [](AKSBuildablePowerStorage& Building) {
            Building.PowerStoreCapacity = 40.f;
            Building.PowerStore = 10.f;
        });
    const UKSBatteryInfo* const Battery = Storage->GetPowerInfo()->GetBatteryInfo();
    ASSERT_NE(Battery, nullptr);
    EXPECT_EQ(Battery->PowerStoreCapacity, 40.f);
    // The building's stored 10 is not handed on to the battery, which starts at 0.
    EXPECT_EQ(Battery->PowerStore, 0.f);
    // The level is a percentage of the building's own values: 10 of 40 is 25, although the battery
    // holds nothing.
    EXPECT_EQ(Storage->CalculateIndicatorLevel(), 25);
    Storage->PowerStore = 90.f;
    // 90 of 40 would be 225 percent, so the level is held at 100.
    EXPECT_EQ(Storage->CalculateIndicatorLevel(), 100);
    Storage->PowerStoreCapacity = 0.f;
    // A capacity of 0 gives level 0 instead of a division by zero.
    EXPECT_EQ(Storage->CalculateIndicatorLevel(), 0);
}
