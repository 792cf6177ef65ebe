/*
 * Checks the lookups that walk from a hologram to its build gun or inventory, and from a gun to
 * its build state or hologram. Each test breaks one link of the chain at a time and expects null
 * together with an error naming that link, then walks an intact chain and expects no error. The
 * log is cleared between steps, because the comparisons cover the whole list of errors.
 */
#include "Arcwright_Helpers.h"
#include "ArcwrightTestSession.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSHologram.h"
#include "GameFramework/Pawn.h"
#include "Player/KSCharacterPlayer.h"

class Arcwright_Helpers_Getters : public FArcwrightTest
{
};

TEST_F(Arcwright_Helpers_Getters, TheBuildGunOfAHologramNamesTheMissingLink)
{
    StartGame();
    const FArcwrightPlayer Player = SpawnPlayer();
    // A character spawned directly, without SpawnPlayer, carries no gun, so the walk gets as far
    // as the character and stops there.
    AKSCharacterPlayer* const Unarmed = World()->SpawnActor<AKSCharacterPlayer>();
    struct FCase
    {
        const TCHAR* Missing;
        APawn* Instigator;
        bool bHologram;
    };
    // The rows follow the order of the walk: hologram, instigator, character, gun. A plain pawn
    // serves as an instigator that is not a player character.
    const FCase Cases[] = {
        {TEXT("Hologram"), nullptr, false},
        {TEXT("ConstructionInstigator"), nullptr, true},
        {TEXT("PlayerCharacter"), World()->SpawnActor<APawn>(), true},
        {TEXT("BuildGun"), Unarmed, true},
    };
    for (const FCase& Case : Cases)
    {
        Log.Clear();
        AKSHologram* const Hologram = Case.bHologram ? World()->SpawnActor<AKSHologram>() : nullptr;
        if (Hologram != nullptr)
        {
            Hologram->SetConstructionInstigator(Case.Instigator);
        }
        EXPECT_EQ(Arcwright_Helpers::GetBuildGunFromHolo(Hologram), nullptr) << FString(Case.Missing).ToUtf8();
        // Comparing the whole list also proves that the walk stops at the first missing link: a
        // null hologram gives one message, not one for each later link.
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
                  TArray<FString>{FString::Printf(TEXT("'%s' is null"), Case.Missing)});
    }
    Log.Clear();
    EXPECT_EQ(Arcwright_Helpers::GetBuildGunFromHolo(Player.Hologram), Player.BuildGun);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

TEST_F(Arcwright_Helpers_Getters, TheBuildStateAndHologramOfAGunNameTheMissingLink)
{
    StartGame();
    const FArcwrightPlayer Player = SpawnPlayer();
    EXPECT_EQ(Arcwright_Helpers::GetBGSBFromBuildGun(Player.BuildGun), Player.BuildState);
    EXPECT_EQ(Arcwright_Helpers::GetHoloFromBuildGun(Player.BuildGun), Player.Hologram);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // Two calls give two messages, so the hologram lookup reports the missing gun once and does
    // not add a complaint about the build state or the hologram.
    EXPECT_EQ(Arcwright_Helpers::GetBGSBFromBuildGun(nullptr), nullptr);
    EXPECT_EQ(Arcwright_Helpers::GetHoloFromBuildGun(nullptr), nullptr);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>({TEXT("'BuildGun' is null"), TEXT("'BuildGun' is null")}));

    Log.Clear();
    // The gun and its build state stay intact here, so the error has to name the hologram, the
    // last link.
    Player.BuildState->SetHologram(nullptr);
    EXPECT_EQ(Arcwright_Helpers::GetHoloFromBuildGun(Player.BuildGun), nullptr);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("'Hologram' is null")});
}

TEST_F(Arcwright_Helpers_Getters, TheInventoryOfAHologramNamesTheMissingLink)
{
    StartGame();
    const FArcwrightPlayer Player = SpawnPlayer();
    struct FCase
    {
        const TCHAR* Message;
        APawn* Instigator;
        bool bHologram;
    };
    // The table holds whole messages because this lookup words them differently, without quotes
    // and with a full stop. It has no row for the gun, since the inventory is reached from the
    // character.
    const FCase Cases[] = {
        {TEXT("Hologram is null."), nullptr, false},
        {TEXT("ConstructionInstigator is null."), nullptr, true},
        {TEXT("PlayerCharacter is null."), World()->SpawnActor<APawn>(), true},
    };
    for (const FCase& Case : Cases)
    {
        Log.Clear();
        AKSHologram* const Hologram = Case.bHologram ? World()->SpawnActor<AKSHologram>() : nullptr;
        if (Hologram != nullptr)
        {
            Hologram->SetConstructionInstigator(Case.Instigator);
        }
        EXPECT_EQ(Arcwright_Helpers::GetPlayerInventoryFromHolo(Hologram), nullptr);
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{Case.Message});
    }
    Log.Clear();
    EXPECT_EQ(Arcwright_Helpers::GetPlayerInventoryFromHolo(Player.Hologram), Player.Character->GetInventory());
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}
