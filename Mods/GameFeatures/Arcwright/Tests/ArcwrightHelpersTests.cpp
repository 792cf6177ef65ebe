#include "Arcwright_Helpers.h"
#include "ArcwrightTestSession.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Player/KSCharacterPlayer.h"

class Arcwright_Helpers_Getters : public FArcwrightTest
{
};

TEST_F(Arcwright_Helpers_Getters, TheBuildGunOfAHologramNamesTheMissingLink)
{
    StartGame();
    const FArcwrightPlayer Player = SpawnPlayer();
    AKSCharacterPlayer* const Unarmed = World()->SpawnActor<AKSCharacterPlayer>();
    struct FCase
    {
        const TCHAR* Missing;
        APawn* Instigator;
        bool bHologram;
    };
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
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
                  TArray<FString>{FString::Printf(TEXT("'%s' is null"), Case.Missing)});
    }
    Log.Clear();
    EXPECT_EQ(Arcwright_Helpers::GetBuildGunFromHolo(Player.Hologram), Player.BuildGun);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}
