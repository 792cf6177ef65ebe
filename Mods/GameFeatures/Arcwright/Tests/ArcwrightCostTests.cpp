/*
 * Checks that CanAfford compares the cost of a whole previewed group with the player's inventory
 * and central storage added together, and that it reports the outcome through the hologram's
 * material state and the error log as well as its return value. The fixture starts a game, spawns
 * a builder and a storage subsystem, and hands the build gun to the module. Tests then stock the
 * two stores, install a preview handler where the group size matters, and call CanAfford. Stores,
 * hologram state and log persist within a test, so they are reset by hand between steps.
 */
#include "ArcwrightGroupTest.h"
#include "Arcwright_Helpers.h"
#include "Engine/World.h"
#include "Hologram/KSHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerController.h"
#include "Subsystems/KSCentralStorageSubsystem.h"

#include <limits>

class Arcwright_Helpers_Cost : public FArcwrightGroupTest
{
protected:
    void SetUp() override
    {
        FArcwrightGroupTest::SetUp();
        StartGame();
        Builder = SpawnBuilder();
        Storage = World()->SpawnActor<AKSCentralStorageSubsystem>();
        Module()->SetInstanceBuildGun(Builder.BuildGun);
    }

    // The module's cost hook counts the hologram and the pieces its handler previews.
    void PreviewPieces(int32 NumExtraPieces)
    {
        // The hologram itself is one piece, so NumExtraPieces = 2 makes a group of three. Each
        // call installs a new handler as the module's current one, replacing the previous case's
        // preview.
        FArcwrightPlayer Player;
        Player.Hologram = Builder.Hologram;
        UArcwrightTestHandler* const Handler = MakeHandler();
        GivePreview(Handler, Player, NumExtraPieces);
        Module()->CurrentModeHandler = Handler;
    }

    UKSInventoryComponent* Inventory() const { return Builder.Character->GetInventory(); }

    FArcwrightBuilder Builder;
    AKSCentralStorageSubsystem* Storage = nullptr;
};

TEST_F(Arcwright_Helpers_Cost, TheGroupIsAffordableFromInventoryAndCentralStorageTogether)
{
    // Added in 32 bits, two of these would wrap to -2, which is less than the cost of a single
    // piece.
    constexpr int32 Most = std::numeric_limits<int32>::max();
    struct FCase
    {
        int32 NumExtraPieces;
        int32 InInventory;
        int32 InStorage;
        bool bAffordable;
    };
    // One piece costs 10 items, so the need is 10 * (NumExtraPieces + 1): two extra pieces need
    // 30, which 20 + 10 meets and 20 + 9 misses by one.
    const FCase Cases[] = {
        {0, 10, 0, true},
        {0, 0, 10, true},
        {0, 5, 5, true},
        {0, 5, 4, false},
        {0, 0, 0, false},
        {2, 20, 10, true},
        {2, 20, 9, false},
        {4, 49, 0, false},
        // Both stores full: their sum is beyond an item count's range but still enough.
        {0, Most, Most, true},
    };
    for (const FCase& Case : Cases)
    {
        // Both stores outlive the loop pass, so the previous case's items are taken out first;
        // otherwise they would add to this case's amounts.
        Inventory()->RemoveItems(FItemAmount(ItemClass(), Most));
        Storage->GetStorage()->RemoveItems(FItemAmount(ItemClass(), Most));
        Inventory()->AddItems(FItemAmount(ItemClass(), Case.InInventory));
        Storage->GetStorage()->AddItems(FItemAmount(ItemClass(), Case.InStorage));
        PreviewPieces(Case.NumExtraPieces);
        // Warning is neither of the two expected results, so a call that left the state untouched
        // would fail in every case.
        Builder.Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Warning);

        EXPECT_EQ(Arcwright_Helpers::CanAfford(Builder.Hologram, Inventory(), Builder.BuildGun), Case.bAffordable)
            << Case.NumExtraPieces << " extra, " << Case.InInventory << " + " << Case.InStorage;
        EXPECT_EQ(Builder.Hologram->GetPlacementMaterialState(),
                  Case.bAffordable ? EKSHologramMaterialState::Valid : EKSHologramMaterialState::Invalid);
    }
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

// Without a cost to compare there is nothing to show, so the hologram keeps its state.
TEST_F(Arcwright_Helpers_Cost, WithoutABuildCostAnythingIsAffordableAndTheHologramIsLeftAlone)
{
    // Set once and checked once at the end, so neither of the two calls below may change it.
    Builder.Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Warning);
    // Four pieces would need 40 items and this test adds none, so only the no-cost setting can
    // make the group affordable.
    Inventory()->SetNoBuildCost(true);
    PreviewPieces(3);
    EXPECT_TRUE(Arcwright_Helpers::CanAfford(Builder.Hologram, Inventory(), Builder.BuildGun));
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // The setting has to be off again, or the second call would pass for the same reason as the
    // first and not reach the empty cost.
    Inventory()->SetNoBuildCost(false);
    Builder.Hologram->SetRecipe(nullptr);
    EXPECT_TRUE(Arcwright_Helpers::CanAfford(Builder.Hologram, Inventory(), Builder.BuildGun));
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("Cost is empty.")});
    EXPECT_EQ(Builder.Hologram->GetPlacementMaterialState(), EKSHologramMaterialState::Warning);
}

TEST_F(Arcwright_Helpers_Cost, AMissingLinkIsNamedAndNothingIsAffordable)
{
    // More than the 10 items one piece needs, so a refusal below can't come from a shortage.
    Inventory()->AddItems(FItemAmount(ItemClass(), 100));
    struct FCase
    {
        bool bHologram;
        bool bInventory;
        bool bBuildGun;
    };
    const FCase Cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const FCase& Case : Cases)
    {
        // The comparison is with the full list of errors, so messages from the previous case must
        // go first.
        Log.Clear();
        EXPECT_FALSE(Arcwright_Helpers::CanAfford(Case.bHologram ? Builder.Hologram : nullptr,
                                                  Case.bInventory ? Inventory() : nullptr,
                                                  Case.bBuildGun ? Builder.BuildGun : nullptr));
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("Hologram or Inventory is null.")});
    }
    Log.Clear();
    // All three arguments are valid now, so the call gets past the null check and fails on the
    // subsystem lookup, which has its own message and leaves the state at Warning.
    Storage->Destroy();
    Builder.Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Warning);
    EXPECT_FALSE(Arcwright_Helpers::CanAfford(Builder.Hologram, Inventory(), Builder.BuildGun));
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("CentralStorageSubsystem is null.")});
    EXPECT_EQ(Builder.Hologram->GetPlacementMaterialState(), EKSHologramMaterialState::Warning);
}
