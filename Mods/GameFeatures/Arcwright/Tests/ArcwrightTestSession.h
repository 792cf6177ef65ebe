#pragma once

// A fresh game for each test with the module loaded through the module manager and its content given to the
// loader, which drives the life-cycle as in the game; players, build guns and holograms as the game makes them;
// and probes that see whether a hooked call reached the game.

#include "CoreMinimal.h"
#include "ArcwrightGameInstanceModule.h"
#include "ArcwrightTestHandler.h"
#include "Engine/EngineBaseTypes.h"
#include "Hologram/KSFoundationHologram.h"
#include "KestrovaTestSession.h"
#include "Logging/LogSink.h"
#include "Patching/HookMacros.h"

#include <gtest/gtest.h>

#include <memory>

class AKSBuildGun;
class AKSCharacterPlayer;
class AKSHologram;
class AKSPlayerControllerBase;
class UKSBuildGunStateBuild;

struct FArcwrightContent
{
    // The content's game-instance module; a world module alone finds no module to tell.
    bool bGameInstanceModule = true;
    // The content's build-gun mode for the module; without it the module installs no hook.
    bool bCurvedBuildMode = true;
    // The classes the content lists for the mode: TargetHologramClasses, ClientOnly_TargetHologramClasses.
    TArray<UClass*> TargetHologramClasses = {AKSFoundationHologram::StaticClass()};
    TArray<UClass*> ClientOnlyHologramClasses;
    // Positions of the sound table that the game's content does not hold.
    TArray<int32> MissingSounds;
    // The mod's configuration defaults as JSON; empty for none.
    FString ConfigurationDefaults;
    ENetMode NetMode = NM_Standalone;
};

// A player as the game makes one: controller, character, the build gun it carries and the hologram in the gun's
// build state, the hologram held by the character.
struct FArcwrightPlayer
{
    AKSPlayerControllerBase* Controller = nullptr;
    AKSCharacterPlayer* Character = nullptr;
    AKSBuildGun* BuildGun = nullptr;
    UKSBuildGunStateBuild* BuildState = nullptr;
    AKSHologram* Hologram = nullptr;
};

class FArcwrightTest : public ::testing::Test
{
public:
    static UClass* CurvedBuildModeClass();
    // An item of the content, and a recipe that takes two of it, three of nothing and four of a class that is no
    // item: only the item's amount is the cost of an item.
    static UClass* ItemClass();
    static UClass* RecipeClass();

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game; a test that wants other content calls it again.
    void StartGame(const FArcwrightContent& Content = FArcwrightContent());
    void EndGame();

    UArcwrightGameInstanceModule* Module() const;
    UWorld* World() const { return Session->World; }

    // A player of this machine, or one of another machine whose controller is not local here.
    FArcwrightPlayer SpawnPlayer(bool bLocal = true, UClass* HologramClass = AKSFoundationHologram::StaticClass());

    // Registers the player's gun as content does and makes a recording handler current.
    UArcwrightTestHandler* RegisterGunAndHandler(const FArcwrightPlayer& Player);
    UArcwrightTestHandler* MakeHandler(UClass* HandlerClass = UArcwrightTestHandler::StaticClass());
    // A preview of that many pieces beyond the hologram.
    void GivePreview(UArcwrightTestHandler* Handler, const FArcwrightPlayer& Player, int32 NumInstances);

    void Tick(int32 NumTicks = 1, float DeltaSeconds = 1.0f / 60.0f);

    // The messages of the module's category at that verbosity, each without its "(line) " lead, which is checked.
    TArray<FString> ModuleMessages(ELogVerbosity::Type Verbosity) const;
    int32 CountModuleMessages(ELogVerbosity::Type Verbosity, const FString& Message) const;

    std::unique_ptr<FKestrovaTestSession> Session;
    FLogCapture Log;
};

// Counts the calls of a hooked game function that reach the game: a before-handler added after the module's
// runs only while nothing before it settled the call.
#define ARCWRIGHT_GAME_PROBE(Function, Sample, Counter)                                                            \
    HOOK_BEFORE_VIRTUAL(Function, Sample, [CountPointer = &(Counter)](auto&, auto*, auto&&...) { ++*CountPointer; })
