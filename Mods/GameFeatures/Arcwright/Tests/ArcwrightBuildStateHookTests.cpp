#include "AkAudioEvent.h"
#include "AkPostedEventLog.h"
#include "ArcwrightTestListener.h"
#include "ArcwrightTestSession.h"
#include "Crafting/KSRecipe.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "Input/KSInputLibrary.h"
#include "Patching/HookMacros.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerControllerBase.h"
#include "UObject/Package.h"
#include "UObject/ScriptClass.h"

// Which calls of the build state reached the game.
struct FGameCalls
{
    int32 PrimaryFire = 0;
    int32 PrimaryFireRelease = 0;
    int32 SecondaryFire = 0;
    int32 EndState = 0;
    int32 TickState = 0;
};

class Arcwright_BuildStateHooks : public FArcwrightTest
{
protected:
    // A loop may call this once per case: the player and the listener are replaced by new ones,
    // but the counts in Game carry on, so such a loop has to clear them itself.
    void StartWithPlayer(const FArcwrightContent& Content = FArcwrightContent())
    {
        StartGame(Content);
        Tick();
        Player = SpawnPlayer();
        Player.Hologram->SetRecipe(RecipeClass());
        UKSBuildGunStateBuild* const Sample = GetMutableDefault<UKSBuildGunStateBuild>();
        ARCWRIGHT_GAME_PROBE(UKSBuildGunStateBuild::PrimaryFire_Implementation, Sample, Game.PrimaryFire);
        ARCWRIGHT_GAME_PROBE(UKSBuildGunStateBuild::PrimaryFireRelease_Implementation, Sample,
                             Game.PrimaryFireRelease);
        ARCWRIGHT_GAME_PROBE(UKSBuildGunStateBuild::SecondaryFire_Implementation, Sample, Game.SecondaryFire);
        ARCWRIGHT_GAME_PROBE(UKSBuildGunStateBuild::EndState_Implementation, Sample, Game.EndState);
        ARCWRIGHT_GAME_PROBE(UKSBuildGunStateBuild::TickState_Implementation, Sample, Game.TickState);
        // Bound before a test registers a gun or sets a handler, so the lists hold what is
        // broadcast from the start of the case.
        Listener = NewObject<UArcwrightTestListener>(Module());
        Module()->OnZoopCountChanged.AddDynamic(Listener, &UArcwrightTestListener::OnZoopCountChanged);
        Module()->OnInputDeviceChanged.AddDynamic(Listener, &UArcwrightTestListener::OnInputDeviceChanged);
    }

    // Keeps the order of the cost and drops the item classes, so a whole cost can be compared with
    // a plain list of numbers.
    static TArray<int32> Amounts(const TArray<FItemAmount>& Cost)
    {
        TArray<int32> Result;
        for (const FItemAmount& Entry : Cost)
        {
            Result.Add(Entry.Amount);
        }
        return Result;
    }

    // Switches the player's controller and not the module's own flag, so the module has to find
    // out about the device by itself.
    void UseGamepad() const { Player.Controller->SetIsUsingGamepad(true); }

    FArcwrightPlayer Player;
    // Adds up over the whole test, also across several calls of StartWithPlayer.
    FGameCalls Game;
    UArcwrightTestListener* Listener = nullptr;
};

// Four cases cover the two conditions of the hooks: the gun must be the registered one and a
// handler must be set. Only the first case meets both; in the other three the game has to behave
// as if the module were not there.
TEST_F(Arcwright_BuildStateHooks, ActOnlyForTheRegisteredGunWhileAHandlerExists)
{
    enum class EGun : uint8
    {
        Registered,
        AnotherPlayers,
        NoneRegistered,
    };
    struct FCase
    {
        EGun Gun;
        bool bHandler;
    };
    const FCase Cases[] = {
        {EGun::Registered, true}, {EGun::Registered, false}, {EGun::AnotherPlayers, true},
        {EGun::NoneRegistered, true}};
    for (const FCase& Case : Cases)
    {
        StartWithPlayer();
        const bool bActs = Case.Gun == EGun::Registered && Case.bHandler;
        const FArcwrightPlayer Other = SpawnPlayer(false);
        if (Case.Gun != EGun::NoneRegistered)
        {
            Module()->SetInstanceBuildGun(Case.Gun == EGun::Registered ? Player.BuildGun : Other.BuildGun);
        }
        UArcwrightTestHandler* const Handler = MakeHandler();
        // Four preview instances and the hologram itself make a group of five, which the cost
        // below counts.
        GivePreview(Handler, Player, 4);
        // The handler object exists in each case, so its counters can show that it was left alone
        // even where the module does not know it.
        Module()->CurrentModeHandler = Case.bHandler ? Handler : nullptr;
        const FString Label = FString::Printf(TEXT("gun %d, handler %d"), int32(Case.Gun), int32(Case.bHandler));

        Player.BuildGun->OnPrimaryFirePressed();
        Player.BuildGun->OnPrimaryFireReleased();
        Player.BuildGun->OnSecondaryFirePressed();
        Player.BuildState->TickState(0.1f);
        // Asked before Unequip, which takes the hologram away. Five pieces turn the first amount
        // from 2 into 10, while 3 and 4 are not scaled.
        EXPECT_EQ(Amounts(Player.BuildState->GetHologramCost()),
                  bActs ? TArray<int32>({10, 3, 4}) : TArray<int32>({2, 3, 4}))
            << Label.ToUtf8();
        Player.BuildGun->Unequip();

        EXPECT_EQ(Handler->NumPrimaryFires, bActs ? 1 : 0) << Label.ToUtf8();
        // One cancel comes from the secondary fire and the second from Unequip, which ends the
        // build state.
        EXPECT_EQ(Handler->NumCancels, bActs ? 2 : 0) << Label.ToUtf8();
        EXPECT_EQ(Game.PrimaryFire, bActs ? 0 : 1) << Label.ToUtf8();
        EXPECT_EQ(Game.PrimaryFireRelease, bActs ? 0 : 1) << Label.ToUtf8();
        EXPECT_EQ(Game.SecondaryFire, bActs ? 0 : 1) << Label.ToUtf8();
        // Ticking and ending the state are passed on to the game even when the hooks act; only the
        // fire calls are kept from it.
        EXPECT_EQ(Game.TickState, 1) << Label.ToUtf8();
        EXPECT_EQ(Game.EndState, 1) << Label.ToUtf8();
        EXPECT_EQ(Player.BuildState->GetHologram(), nullptr) << Label.ToUtf8();
        // The single TickState call above gives a single broadcast, and none when the hooks stand
        // aside.
        EXPECT_EQ(Listener->ZoopCounts.Num(), bActs ? 1 : 0) << Label.ToUtf8();
        // Ending the state drops the handler of the registered gun. With another gun, or none
        // registered, the handler has to survive.
        EXPECT_EQ(Module()->CurrentModeHandler, bActs || !Case.bHandler ? nullptr : Handler) << Label.ToUtf8();
        Game = FGameCalls();
    }
}

// The number of pieces is the number of preview instances plus one for the hologram, so an empty
// preview still costs one piece. Asking for the cost is also what updates ZoopCount.
TEST_F(Arcwright_BuildStateHooks, CostCountsEveryPieceOfTheGroup)
{
    struct FCase
    {
        UClass* HandlerClass;
        int32 NumInstances;
        int32 Pieces;
    };
    StartWithPlayer();
    const FCase Cases[] = {
        {UArcwrightTestHandler::StaticClass(), 4, 5},
        {UArcwrightTestHandler::StaticClass(), 0, 1},
    };
    Module()->SetInstanceBuildGun(Player.BuildGun);
    for (const FCase& Case : Cases)
    {
        UArcwrightTestHandler* const Handler = MakeHandler(Case.HandlerClass);
        GivePreview(Handler, Player, Case.NumInstances);
        Module()->CurrentModeHandler = Handler;
        // With 4 instances the first amount is 2 * 5 = 10, with none it is 2 * 1 = 2.
        EXPECT_EQ(Amounts(Player.BuildState->GetHologramCost()), TArray<int32>({2 * Case.Pieces, 3, 4}))
            << Case.HandlerClass->GetName().ToUtf8() << " with " << Case.NumInstances;
        EXPECT_EQ(Module()->ZoopCount, Case.Pieces);
    }

    // Without a preview the game's cost stands, and the count is left as it was.
    Module()->CurrentModeHandler = MakeHandler();
    // The 1 expected for the count is left over from the last case above, whose preview had no
    // instances.
    EXPECT_EQ(Amounts(Player.BuildState->GetHologramCost()), TArray<int32>({2, 3, 4}));
    EXPECT_EQ(Module()->ZoopCount, 1);
}

// A product beyond an amount's range stops at its largest value instead of wrapping round.
TEST_F(Arcwright_BuildStateHooks, AScaledCostStopsAtTheLargestAmount)
{
    // Five pieces at 1 << 30 items need 5368709120, more than an int32 holds. Wrapped to 32 bits
    // that would be 1073741824, the cost of a single piece, so an overflow would look like a
    // plausible unscaled cost.
    StartWithPlayer();
    UClass* const Recipe = CreateScriptClass(UKSRecipe::StaticClass(), TEXT("Recipe_Monument"),
                                             CreatePackage(TEXT("/Game/ArcwrightCostLimit")));
    CastChecked<UKSRecipe>(Recipe->GetDefaultObject())->Ingredients = {FItemAmount(ItemClass(), 1 << 30)};
    Player.Hologram->SetRecipe(Recipe);
    UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);
    GivePreview(Handler, Player, 4);
    EXPECT_EQ(Amounts(Player.BuildState->GetHologramCost()), TArray<int32>({2147483647}));
}

// The count is broadcast on each tick of the build state, without a check for a change, as long as
// a handler is set. A listener therefore has to cope with the same value again and again.
TEST_F(Arcwright_BuildStateHooks, EveryBuildStateTickTellsTheCountChangedOrNot)
{
    StartWithPlayer();
    UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);
    GivePreview(Handler, Player, 2);
    // Two instances and the hologram set the count to 3 here; the ticks below then report that
    // number.
    Player.BuildState->GetHologramCost();
    Tick(3);
    EXPECT_EQ(Listener->ZoopCounts, TArray<int32>({3, 3, 3}));
    Module()->CurrentModeHandler = nullptr;
    Tick(2);
    EXPECT_EQ(Listener->ZoopCounts.Num(), 3);
    // Three ticks with the handler and two without it: the game's own tick runs in all five.
    EXPECT_EQ(Game.TickState, 5);
}

// The sound is entry 3 of the module's table. The cases are a full table, a table whose entry 3
// has no event, which is reported as an error, and a table too short to have an entry 3, which is
// passed over in silence. In all of them the handler still gets its click.
TEST_F(Arcwright_BuildStateHooks, AMouseClickPlaysTheFireSoundAndGoesToTheHandlerAlone)
{
    struct FCase
    {
        TArray<int32> MissingSounds;
        int32 NumEntries;
        int32 NumPosted;
        int32 NumErrors;
    };
    const FCase Cases[] = {{{}, 7, 1, 0}, {{3}, 7, 0, 1}, {{}, 3, 0, 0}};
    for (const FCase& Case : Cases)
    {
        Log.Clear();
        FArcwrightContent Content;
        Content.MissingSounds = Case.MissingSounds;
        StartWithPlayer(Content);
        // Cutting the table to 3 entries leaves the indices 0 to 2, so index 3 lies just past its
        // end.
        Module()->AudioEventEntries.SetNum(Case.NumEntries);
        UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);

        Player.BuildGun->OnPrimaryFirePressed();
        Player.BuildGun->OnPrimaryFireReleased();

        // One fire for the press and the release together: with a mouse the handler fires on the
        // press, and the release adds nothing.
        EXPECT_EQ(Handler->NumPrimaryFires, 1) << Case.NumEntries;
        EXPECT_EQ(Game.PrimaryFire + Game.PrimaryFireRelease, 0) << Case.NumEntries;
        const TArray<FAkPostedEvent>& Posted = FAkPostedEventLog::GetEvents();
        ASSERT_EQ(Posted.Num(), Case.NumPosted);
        if (Case.NumPosted > 0)
        {
            EXPECT_EQ(Posted[0].Event.Get(), Module()->AudioEventEntries[3].AudioEvent);
            EXPECT_EQ(Posted[0].Actor.Get(), Player.Character);
        }
        EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("AudioEvent is null, cannot post event")),
                  Case.NumErrors);
        Game = FGameCalls();
    }
}

TEST_F(Arcwright_BuildStateHooks, AGamepadTapFiresOnReleaseAndALongPressDoesNothing)
{
    struct FCase
    {
        const char* Name;
        bool bPress;
        float HeldSeconds;
        int32 HandlerFires;
        int32 GamePresses;
        int32 GameReleases;
        int32 Sounds;
    };
    const float MaxTap = UKSInputLibrary::GetMaxTapSeconds();
    const FCase Cases[] = {
        {"tap", true, MaxTap * 0.5f, 1, 1, 0, 1},
        {"held the longest tap", true, MaxTap, 1, 1, 0, 1},
        {"held just past the longest tap", true, MaxTap + 0.001f, 0, 1, 0, 0},
        {"long press", true, MaxTap * 2.0f, 0, 1, 0, 0},
        {"release without press", false, 0.0f, 0, 0, 1, 0},
    };
    for (const FCase& Case : Cases)
    {
        StartWithPlayer();
        UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);
        UseGamepad();
        if (Case.bPress)
        {
            Player.BuildGun->OnPrimaryFirePressed();
            EXPECT_EQ(Module()->PrimaryFirePressTime, float(World()->GetTimeSeconds())) << Case.Name;
            EXPECT_EQ(Handler->NumPrimaryFires, 0) << Case.Name;
        }
        Tick(1, Case.HeldSeconds);
        Player.BuildGun->OnPrimaryFireReleased();

        EXPECT_EQ(Handler->NumPrimaryFires, Case.HandlerFires) << Case.Name;
        EXPECT_EQ(Game.PrimaryFire, Case.GamePresses) << Case.Name;
        EXPECT_EQ(Game.PrimaryFireRelease, Case.GameReleases) << Case.Name;
        EXPECT_EQ(FAkPostedEventLog::GetEvents().Num(), Case.Sounds) << Case.Name;
        EXPECT_EQ(Module()->PrimaryFirePressTime, -1.0f) << Case.Name;
        Game = FGameCalls();
    }
}

// Only changes of the registered gun's device are broadcast, and only when the value differs from
// the last one. The other player's build state still learns its own device.
TEST_F(Arcwright_BuildStateHooks, TheInputDeviceIsFollowedForTheRegisteredGunAlone)
{
    StartWithPlayer();
    Module()->SetInstanceBuildGun(Player.BuildGun);
    const FArcwrightPlayer Other = SpawnPlayer(false);

    Player.Controller->SetIsUsingGamepad(true);
    // Repeats the device that the line before already announced: it is logged again but must not
    // be broadcast a second time.
    Player.BuildState->OnActiveInputChanged(EInputDeviceType::Gamepad);
    Other.Controller->SetIsUsingGamepad(true);
    Player.Controller->SetIsUsingGamepad(false);

    // Three notifications for the registered gun give two broadcasts; the other player's switch
    // gives none.
    EXPECT_EQ(Listener->DeviceChanges, TArray<bool>({true, false}));
    EXPECT_FALSE(Module()->bIsControllerActive);
    EXPECT_EQ(Player.BuildState->GetActiveInputDevice(), EInputDeviceType::MouseAndKeyboard);
    EXPECT_EQ(Other.BuildState->GetActiveInputDevice(), EInputDeviceType::Gamepad);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Display).FilterByPredicate([](const FString& Message) {
        return Message.StartsWith(TEXT("Lambda_OnActiveInputChanged"));
    }),
              TArray<FString>({
                  TEXT("Lambda_OnActiveInputChanged: Active input device changed — controller=true"),
                  TEXT("Lambda_OnActiveInputChanged: Active input device changed — controller=true"),
                  TEXT("Lambda_OnActiveInputChanged: Value unchanged, suppressing broadcast to prevent spurious "
                       "mode reset"),
                  TEXT("Lambda_OnActiveInputChanged: Active input device changed — controller=false"),
              }));
}

// The module works out the device from the player controller. When that is not the game's own
// class it logs an error and falls back to mouse and keyboard, even though the notification says
// gamepad.
TEST_F(Arcwright_BuildStateHooks, AGunWithoutTheGamesPlayerControllerCountsAsMouseAndKeyboard)
{
    StartWithPlayer();
    APlayerController* const PlainController = World()->SpawnActor<APlayerController>();
    PlainController->SetPlayer(Session->GameInstance->CreateLocalPlayer());
    PlainController->Possess(Player.Character);
    UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);

    Player.BuildState->OnActiveInputChanged(EInputDeviceType::Gamepad);
    Player.BuildGun->OnPrimaryFirePressed();

    EXPECT_FALSE(Module()->bIsControllerActive);
    // Fired on the press, with no release yet, which is how a mouse click behaves.
    EXPECT_EQ(Handler->NumPrimaryFires, 1);
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("IsControllerActive: Could not get "
                                                             "AKSPlayerControllerBase from build gun instigator")),
              2);
}

// A cancel by secondary fire resets the mode but leaves the handler in place, unlike the end of
// the build state. The call is kept from the game in both halves of the test.
TEST_F(Arcwright_BuildStateHooks, CancelCancelsTheHandlerWhichStaysAndResetsTheHologram)
{
    StartWithPlayer();
    UArcwrightTestHandler* const Handler = RegisterGunAndHandler(Player);
    Player.Hologram->SetHologramLocked(true);
    Player.BuildGun->OnSecondaryFirePressed();
    EXPECT_EQ(Handler->NumCancels, 1);
    EXPECT_EQ(Module()->CurrentModeHandler, Handler);
    EXPECT_FALSE(Player.Hologram->IsHologramLocked());
    EXPECT_EQ(Game.SecondaryFire, 0);

    // Without a hologram there is nothing to unlock. The error is logged, yet the handler must
    // still be cancelled.
    Player.BuildState->SetHologram(nullptr);
    Player.BuildGun->OnSecondaryFirePressed();
    EXPECT_EQ(Handler->NumCancels, 2);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("Hologram is null, cannot cancel mode")});
    EXPECT_EQ(Game.SecondaryFire, 0);
}
