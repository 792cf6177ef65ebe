/*
 * Sets up and ends the game each test runs in, and makes the players, handlers and previews the
 * tests use. StartGame ends any earlier game, registers the sounds, builds the content's module
 * class and passes it with the world module to a new session; EndGame drops the session and puts
 * the process-wide state back. World, Module, SpawnPlayer and Tick go through Session, so they
 * need a started game. ModuleMessages reads the fixture's log capture instead, which runs on from
 * one game to the next within a test.
 */
#include "ArcwrightTestSession.h"

#include "AkAudioEvent.h"
#include "AkPostedEventLog.h"
#include "Arcwright_SnapFix.h"
#include "ArcwrightGameWorldModule.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/HostAssetRegistry.h"
#include "Crafting/KSRecipe.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Inventory/KSItemDescriptor.h"
#include "Loader/ModLoader.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerControllerBase.h"
#include "UObject/Package.h"
#include "UObject/ScriptClass.h"

namespace
{
    // Asset paths in the order of the module's sound table. MissingSounds holds indexes into this
    // array.
    const TCHAR* const SoundPaths[] = {
        TEXT("/Game/WwiseAudio/Events/Interface/BuildMenu/Play_UI_BuildGun_Zoop.Play_UI_BuildGun_Zoop"),
        TEXT("/Game/WwiseAudio/Events/Interface/Hologram/Play_UI_Hologram_Snap_Zoop.Play_UI_Hologram_Snap_Zoop"),
        TEXT("/Game/WwiseAudio/Events/Interface/Boombox/Play_Boombox_UI_Play.Play_Boombox_UI_Play"),
        TEXT("/Game/WwiseAudio/Events/Interface/Hologram/Play_UI_Hologram_HalfPlaced.Play_UI_Hologram_HalfPlaced"),
        TEXT("/Game/WwiseAudio/Events/Interface/Overclock/Play_UI_OverClock_Tick.Play_UI_OverClock_Tick"),
        TEXT("/Game/WwiseAudio/Events/Interface/Boombox/Play_Boombox_UI_ChangeTape.Play_Boombox_UI_ChangeTape"),
        TEXT("/Game/WwiseAudio/Events/Interface/Hologram/Play_UI_Hologram_Cancel.Play_UI_Hologram_Cancel"),
    };

    // The content's game-instance module class, with the content's defaults; a package of its own per game.
    UClass* MakeContentModuleClass(const FArcwrightContent& Content)
    {
        // The class has the same name each time but other defaults, so the rising number keeps a
        // second game's class from clashing with the first one's.
        static int32 PackageNumber = 0;
        UPackage* const Package = CreatePackage(*FString::Printf(TEXT("/Game/ArcwrightTest%d"), ++PackageNumber));
        UClass* const Class = CreateScriptClass(UArcwrightGameInstanceModule::StaticClass(),
                                                FName(TEXT("BP_ArcwrightGameInstanceModule")), Package);
        // The content is written to the class's default object, from which the loader's module
        // instance takes its initial values. That is why it has to be filled in before the session
        // starts.
        UArcwrightGameInstanceModule* const Defaults = CastChecked<UArcwrightGameInstanceModule>(
            Class->GetDefaultObject());
        Defaults->CurvedBuildMode = Content.bCurvedBuildMode ? FArcwrightTest::CurvedBuildModeClass() : nullptr;
        for (UClass* const HologramClass : Content.TargetHologramClasses)
        {
            Defaults->TargetHologramClasses.Add(HologramClass);
        }
        for (UClass* const HologramClass : Content.ClientOnlyHologramClasses)
        {
            Defaults->ClientOnly_TargetHologramClasses.Add(HologramClass);
        }
        return Class;
    }

    void AddSounds(const TArray<int32>& MissingSounds)
    {
        for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(SoundPaths)); ++Index)
        {
            // A missing sound is just not registered, so loading it fails by its path while the
            // other positions stay as they are.
            if (!MissingSounds.Contains(Index))
            {
                FHostAssetRegistry::Get().AddAsset(FSoftObjectPath(SoundPaths[Index]), UAkAudioEvent::StaticClass());
            }
        }
    }
}

void FArcwrightTest::SetUp()
{
    // Completes the registration of native classes loaded so far, so that script classes can be
    // derived from them.
    ProcessNewlyLoadedUObjects();
}

void FArcwrightTest::TearDown()
{
    // Runs after a failed assertion as well, and for a test that started no game, where resetting
    // the empty Session does nothing.
    EndGame();
}

void FArcwrightTest::EndGame()
{
    // The sounds are let go first, so that the game's end collects them and the next game loads them afresh.
    FHostAssetRegistry::Get().Reset();
    Session.reset();
    // Done after the session is gone, so that posts made while the game ends are cleared too.
    FAkPostedEventLog::Reset();
    // The switch is the module's, which stays loaded from test to test.
    bFoundationSnapFixEnabled = true;
}

void FArcwrightTest::StartGame(const FArcwrightContent& Content)
{
    // Comes before AddSounds, because EndGame empties the asset registry and would take the new
    // sounds with it.
    EndGame();
    AddSounds(Content.MissingSounds);
    FModContent Mod;
    Mod.ModReference = TEXT("Arcwright");
    Mod.GameInstanceModuleClass = Content.bGameInstanceModule ? MakeContentModuleClass(Content) : nullptr;
    Mod.GameWorldModuleClass = UArcwrightGameWorldModule::StaticClass();
    Mod.ConfigurationDefaults = Content.ConfigurationDefaults;
    // The session loads the mod from a copy of Mod, so changes to Mod or the content after this
    // line would have no effect.
    Session = std::make_unique<FKestrovaTestSession>(TArray<FName>{TEXT("Arcwright")}, TArray<FModContent>{Mod},
                                                     Content.NetMode);
}

UArcwrightGameInstanceModule* FArcwrightTest::Module() const
{
    // Looked up on each call instead of being stored, so a test that starts a second game gets
    // that game's module.
    return Cast<UArcwrightGameInstanceModule>(
        FModLoader::Get().FindGameInstanceModule(Session->GameInstance, TEXT("Arcwright")));
}

FArcwrightPlayer FArcwrightTest::SpawnPlayer(bool bLocal, UClass* HologramClass)
{
    FArcwrightPlayer Player;
    Player.Controller = World()->SpawnActor<AKSPlayerControllerBase>();
    if (bLocal)
    {
        // A local player is what makes the controller local. Without one the controller counts as
        // another machine's, which is how tests get a remote player.
        Player.Controller->SetPlayer(Session->GameInstance->CreateLocalPlayer());
    }
    Player.Character = World()->SpawnActor<AKSCharacterPlayer>();
    Player.Controller->Possess(Player.Character);
    // Gun and hologram are both spawned with the character as owner and instigator, so either
    // leads back to the player who holds it.
    FActorSpawnParameters Carried;
    Carried.Owner = Player.Character;
    Carried.Instigator = Player.Character;
    Player.BuildGun = World()->SpawnActor<AKSBuildGun>(Carried);
    Player.Character->SetBuildGun(Player.BuildGun);
    Player.BuildState = CastChecked<UKSBuildGunStateBuild>(Player.BuildGun->GetBuildState());
    Player.Hologram = World()->SpawnActor<AKSHologram>(HologramClass, Carried);
    Player.Hologram->SetConstructionInstigator(Player.Character);
    Player.BuildState->SetHologram(Player.Hologram);
    return Player;
}

UArcwrightTestHandler* FArcwrightTest::RegisterGunAndHandler(const FArcwrightPlayer& Player)
{
    Module()->SetInstanceBuildGun(Player.BuildGun);
    UArcwrightTestHandler* const Handler = MakeHandler();
    // Set by hand in place of a handler the module would create, so that the test keeps a pointer
    // to the one in use.
    Module()->CurrentModeHandler = Handler;
    return Handler;
}

UArcwrightTestHandler* FArcwrightTest::MakeHandler(UClass* HandlerClass)
{
    // The module is the handler's outer, so the running game must have a game-instance module.
    return NewObject<UArcwrightTestHandler>(Module(), HandlerClass);
}

void FArcwrightTest::GivePreview(UArcwrightTestHandler* Handler, const FArcwrightPlayer& Player, int32 NumInstances)
{
    Handler->CachedISM = NewObject<UInstancedStaticMeshComponent>(Player.Hologram);
    for (int32 Index = 0; Index < NumInstances; ++Index)
    {
        // All instances lie at the identity transform: such a preview serves tests that need the
        // number of pieces, not their places.
        Handler->CachedISM->AddInstance(FTransform::Identity);
    }
}

void FArcwrightTest::Tick(int32 NumTicks, float DeltaSeconds)
{
    for (int32 Index = 0; Index < NumTicks; ++Index)
    {
        Session->Tick(DeltaSeconds);
    }
}

TArray<FString> FArcwrightTest::ModuleMessages(ELogVerbosity::Type Verbosity) const
{
    TArray<FString> Messages;
    for (const FLogRecord& Record : Log.GetRecords())
    {
        // The verbosity has to match exactly, so asking for warnings does not return errors.
        if (Record.Category != FName(TEXT("LogArcwright")) || Record.Verbosity != Verbosity)
        {
            continue;
        }
        const FString& Text = Record.Message;
        int32 Close = INDEX_NONE;
        // In "(57) SnapFix: toggled to 1" the bracket closes at index 3, a space follows at 4 and
        // the message starts at Close + 2 = 5. Close > 1 rejects empty brackets, and the length
        // check keeps the index after the bracket within the text.
        const bool bHasLine = Text.StartsWith(TEXT("(")) && Text.FindChar(TEXT(')'), Close) && Close > 1 &&
                              Close + 1 < Text.Len() && Text[Close + 1] == TEXT(' ');
        EXPECT_TRUE(bHasLine) << "no line number: " << Text.ToUtf8();
        for (int32 Index = 1; bHasLine && Index < Close; ++Index)
        {
            EXPECT_TRUE(Text[Index] >= TEXT('0') && Text[Index] <= TEXT('9')) << Text.ToUtf8();
        }
        // A message without the lead has already failed the test above; it is still returned whole
        // so that it shows up in comparisons.
        Messages.Add(bHasLine ? Text.Mid(Close + 2) : Text);
    }
    return Messages;
}

int32 FArcwrightTest::CountModuleMessages(ELogVerbosity::Type Verbosity, const FString& Message) const
{
    int32 Count = 0;
    for (const FString& Text : ModuleMessages(Verbosity))
    {
        // The whole message has to match, not a part of it.
        Count += Text == Message ? 1 : 0;
    }
    return Count;
}

UClass* FArcwrightTest::CurvedBuildModeClass()
{
    // Made on the first call and kept, so each game in the process gets the same class and tests
    // can compare pointers to it.
    static UClass* const Class = CreateScriptClass(UKSBuildGunModeDescriptor::StaticClass(),
                                                   FName(TEXT("BuildGunMode_Arcwright")),
                                                   CreatePackage(TEXT("/Game/ArcwrightTestModes")));
    return Class;
}

UClass* FArcwrightTest::ItemClass()
{
    static UClass* const Class = CreateScriptClass(UKSItemDescriptor::StaticClass(), FName(TEXT("Desc_Concrete")),
                                                   CreatePackage(TEXT("/Game/ArcwrightTestItems")));
    return Class;
}

UClass* FArcwrightTest::RecipeClass()
{
    // The ingredients are filled in together with the class, so they are set once however often
    // the recipe is asked for.
    static UClass* const Class = [] {
        UClass* const Recipe = CreateScriptClass(UKSRecipe::StaticClass(), FName(TEXT("Recipe_Foundation")),
                                                 CreatePackage(TEXT("/Game/ArcwrightTestItems")));
        FItemAmount NotAnItem;
        NotAnItem.ItemClass = UObject::StaticClass();
        NotAnItem.Amount = 4;
        // The cost of one piece is the 2 of the real item; code that added up all entries would
        // get 2 + 3 + 4 = 9.
        CastChecked<UKSRecipe>(Recipe->GetDefaultObject())->Ingredients = {FItemAmount(ItemClass(), 2),
                                                                           FItemAmount(nullptr, 3), NotAnItem};
        return Recipe;
    }();
    return Class;
}
