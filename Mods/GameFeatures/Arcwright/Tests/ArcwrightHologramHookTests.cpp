/*
 * Checks how the module changes the game's handling of holograms: the build modes offered,
 * placement, snapping and the validity of an aim point. Arrange sets up each case from who holds
 * the hologram, what the mode handler does and which sub-mode is active, and then the test calls
 * the hologram as the game would. Probes on the game's own functions count their runs, which tells
 * a replaced call from one that the module merely adds to. Most cases run over several hologram
 * classes, because the hooks must act alike on each.
 */
#include "ArcwrightTestSession.h"
#include "Buildables/KSBuildable.h"
#include "Engine/HitResult.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "GameFramework/Controller.h"
#include "Hologram/KSPillarHologram.h"
#include "Hologram/KSStairHologram.h"
#include "Hologram/KSWalkwayHologram.h"
#include "Hologram/KSWallHologram.h"
#include "Patching/HookMacros.h"
#include "Player/KSCharacterPlayer.h"
#include "UObject/ScriptClass.h"

namespace
{
    // Nobody is arranged as a local player's hologram whose instigator is taken away afterwards.
    enum class EHolder : uint8
    {
        LocalPlayer,
        RemotePlayer,
        Nobody,
    };

    // None leaves the module without a handler, while NotHolding gives it one that does not claim
    // the hologram; the two differ for snaps, where a handler can adjust the result.
    enum class EHandler : uint8
    {
        None,
        NotHolding,
        Holding,
    };

    // Together with the origin, where an untouched hologram stays, these give three distinct
    // places, so the final location alone tells who placed the hologram last.
    const FVector OverrideLocation(5.0, 5.0, 5.0);
    const FVector AimLocation(100.0, 0.0, 0.0);

    const TCHAR* Describe(UClass* HologramClass, EHolder Holder, EHandler Handler, EArcformModeSubType SubType)
    {
        // The text lives in one static buffer that the next call overwrites, so a caller has to
        // use or copy the result before it calls again.
        static FString Text;
        Text = FString::Printf(TEXT("%s held by %d, handler %d, sub-mode %d"), *HologramClass->GetName(),
                               int32(Holder), int32(Handler), int32(SubType));
        return *Text;
    }
}

class Arcwright_HologramHooks : public FArcwrightTest
{
protected:
    void SetUp() override
    {
        FArcwrightTest::SetUp();
        StartGame();
        // Walls and walkways have no placement probe of their own, yet the tests expect a count of
        // one for them, so their placement has to run through one of the two functions probed
        // here. Snapping is probed for each of the four classes.
        ARCWRIGHT_GAME_PROBE(AKSFoundationHologram::SetHologramLocationAndRotation,
                             GetMutableDefault<AKSFoundationHologram>(), GamePlacements);
        ARCWRIGHT_GAME_PROBE(AKSPillarHologram::SetHologramLocationAndRotation, GetMutableDefault<AKSPillarHologram>(),
                             GamePlacements);
        ARCWRIGHT_GAME_PROBE(AKSFoundationHologram::TrySnapToActor, GetMutableDefault<AKSFoundationHologram>(),
                             GameSnaps);
        ARCWRIGHT_GAME_PROBE(AKSPillarHologram::TrySnapToActor, GetMutableDefault<AKSPillarHologram>(), GameSnaps);
        ARCWRIGHT_GAME_PROBE(AKSWallHologram::TrySnapToActor, GetMutableDefault<AKSWallHologram>(), GameSnaps);
        ARCWRIGHT_GAME_PROBE(AKSWalkwayHologram::TrySnapToActor, GetMutableDefault<AKSWalkwayHologram>(), GameSnaps);
        Building = World()->SpawnActor<AKSBuildable>();
    }

    // The hologram of the case: held by a player of this machine, of another, or by nobody, with the module's
    // handler holding it or not.
    AKSHologram* Arrange(UClass* HologramClass, EHolder Holder, EHandler Handler, EArcformModeSubType SubType)
    {
        const FArcwrightPlayer Player = SpawnPlayer(Holder != EHolder::RemotePlayer, HologramClass);
        if (Holder == EHolder::Nobody)
        {
            Player.Hologram->SetConstructionInstigator(nullptr);
        }
        // The module outlives the single case, so the sub-mode and handler are set afresh each
        // time and nothing carries over from the case before.
        Module()->CurrentSubType = SubType;
        Module()->CurrentModeHandler = nullptr;
        if (Handler != EHandler::None)
        {
            TestHandler = MakeHandler(OverridingHandlerClass());
            TestHandler->bHoldsHologram = Handler == EHandler::Holding;
            Module()->CurrentModeHandler = TestHandler;
        }
        // The counters are cleared last, so that placements or snaps during the set-up do not
        // count towards the case.
        GamePlacements = 0;
        GameSnaps = 0;
        return Player.Hologram;
    }

    FHitResult HitOn(AActor* Actor) const
    {
        // The hit lies at AimLocation with or without an actor. Without one it is not blocking,
        // which stands for aiming at nothing.
        FHitResult Hit(Actor, nullptr, AimLocation, FVector::UpVector);
        Hit.bBlockingHit = Actor != nullptr;
        return Hit;
    }

    // A handler that puts an Align hologram somewhere the game would not.
    static UClass* OverridingHandlerClass()
    {
        // The class and its override are registered once per process and shared by all cases; a
        // fresh handler object is made from the class for each case that needs one.
        static UClass* const Class = [] {
            UClass* const Handler = CreateScriptClass(UArcwrightTestHandler::StaticClass(), TEXT("BP_AlignTestHandler"),
                                                      CreatePackage(TEXT("/Game/ArcwrightHologramHookTest")));
            RegisterScriptOverride<FVector(const FHitResult&)>(
                Handler, TEXT("GetOverrideLocation"), [](UObject*, const FHitResult&) { return OverrideLocation; });
            return Handler;
        }();
        return Class;
    }

    // Raised by the probes when the game's own function runs; zero after a call means that the
    // module answered in its place.
    int32 GamePlacements = 0;
    int32 GameSnaps = 0;
    AKSBuildable* Building = nullptr;
    UArcwrightTestHandler* TestHandler = nullptr;
};

TEST_F(Arcwright_HologramHooks, TheModeIsOfferedOnListedHologramsBesideTheGamesOwn)
{
    UClass* const GameMode = CreateScriptClass(UKSBuildGunModeDescriptor::StaticClass(), TEXT("BuildGunMode_Default"),
                                               CreatePackage(TEXT("/Game/ArcwrightModeOffer")));
    struct FCase
    {
        UClass* HologramClass;
        bool bOffered;
    };
    const FCase Cases[] = {{AKSFoundationHologram::StaticClass(), true}, {AKSPillarHologram::StaticClass(), false}};
    for (const FCase& Case : Cases)
    {
        AKSHologram* const Hologram = SpawnPlayer(true, Case.HologramClass).Hologram;
        // The hologram's own list holds just the game's mode, so anything further in the result
        // was added by the module. The array comparison also fixes the order: the game's mode
        // first, then the module's.
        Hologram->DefaultBuildModes = {GameMode};
        TArray<TSubclassOf<UKSBuildGunModeDescriptor>> Modes;
        Hologram->GetSupportedBuildModes(Modes);
        TArray<TSubclassOf<UKSBuildGunModeDescriptor>> Expected = {GameMode};
        if (Case.bOffered)
        {
            Expected.Add(CurvedBuildModeClass());
        }
        EXPECT_EQ(Modes, Expected) << Case.HologramClass->GetName().ToUtf8();
    }
}

TEST_F(Arcwright_HologramHooks, AHeldHologramStaysWhereTheHandlerPutItAndAlignMovesItAfterTheGame)
{
    struct FCase
    {
        EHolder Holder;
        EHandler Handler;
        EArcformModeSubType SubType;
        FVector Expected;
        int32 GamePlacements;
    };
    // A held hologram in Zoop or Circle stays at the origin and the game's placement is skipped.
    // In Align the game runs once and would leave it at (100, 0, 0), but the handler's location
    // (5, 5, 5) wins because it is applied afterwards. In the other rows the hologram is not held
    // by a local player's handler, so it ends at the aim point.
    const FCase Cases[] = {
        {EHolder::LocalPlayer, EHandler::Holding, EArcformModeSubType::Zoop, FVector::ZeroVector, 0},
        {EHolder::LocalPlayer, EHandler::Holding, EArcformModeSubType::Circle, FVector::ZeroVector, 0},
        {EHolder::LocalPlayer, EHandler::Holding, EArcformModeSubType::Align, OverrideLocation, 1},
        {EHolder::LocalPlayer, EHandler::NotHolding, EArcformModeSubType::Zoop, AimLocation, 1},
        {EHolder::LocalPlayer, EHandler::None, EArcformModeSubType::Zoop, AimLocation, 1},
        {EHolder::RemotePlayer, EHandler::Holding, EArcformModeSubType::Zoop, AimLocation, 1},
        {EHolder::Nobody, EHandler::Holding, EArcformModeSubType::Zoop, AimLocation, 1},
    };
    UClass* const HologramClasses[] = {AKSFoundationHologram::StaticClass(), AKSPillarHologram::StaticClass(),
                                       AKSWallHologram::StaticClass(), AKSWalkwayHologram::StaticClass()};
    for (UClass* const HologramClass : HologramClasses)
    {
        for (const FCase& Case : Cases)
        {
            AKSHologram* const Hologram = Arrange(HologramClass, Case.Holder, Case.Handler, Case.SubType);
            // The hit has no actor but still carries AimLocation, so the game's placement has
            // somewhere to move the hologram.
            Hologram->SetHologramLocationAndRotation(HitOn(nullptr));
            const TCHAR* const Label = Describe(HologramClass, Case.Holder, Case.Handler, Case.SubType);
            EXPECT_EQ(Hologram->GetActorLocation(), Case.Expected) << FString(Label).ToUtf8();
            EXPECT_EQ(GamePlacements, Case.GamePlacements) << FString(Label).ToUtf8();
        }
    }
}

TEST_F(Arcwright_HologramHooks, SnapsFollowTheHandlerAndTheChordKeys)
{
    enum class EChord : uint8
    {
        None,
        Keyboard,
        Gamepad,
    };
    struct FCase
    {
        EHolder Holder;
        EHandler Handler;
        EArcformModeSubType SubType;
        EChord Chord;
        bool bOnBuilding;
        bool bSnapped;
        int32 GameSnaps;
        int32 Adjustments;
    };
    // A held Zoop hologram reports a snap even over empty space, without asking the game.
    // Otherwise the game decides, and the handler adjusts the result when a local player has a
    // chord key down and the game did snap. So Keyboard on a building gives one game snap and one
    // adjustment, while Gamepad over nothing gives one game call, no snap and no adjustment. A
    // remote player's hologram gets no adjustment even with the key down.
    const FCase Cases[] = {
        {EHolder::RemotePlayer, EHandler::Holding, EArcformModeSubType::Zoop, EChord::Keyboard, true, true, 1, 0},
        {EHolder::RemotePlayer, EHandler::Holding, EArcformModeSubType::Zoop, EChord::Keyboard, false, false, 1, 0},
        {EHolder::LocalPlayer, EHandler::None, EArcformModeSubType::Zoop, EChord::Keyboard, false, false, 1, 0},
        {EHolder::LocalPlayer, EHandler::Holding, EArcformModeSubType::Zoop, EChord::None, false, true, 0, 0},
        {EHolder::LocalPlayer, EHandler::Holding, EArcformModeSubType::Align, EChord::None, false, false, 1, 0},
        {EHolder::LocalPlayer, EHandler::NotHolding, EArcformModeSubType::Zoop, EChord::None, true, true, 1, 0},
        {EHolder::LocalPlayer, EHandler::NotHolding, EArcformModeSubType::Zoop, EChord::Keyboard, true, true, 1, 1},
        {EHolder::LocalPlayer, EHandler::NotHolding, EArcformModeSubType::Align, EChord::Gamepad, true, true, 1, 1},
        {EHolder::LocalPlayer, EHandler::NotHolding, EArcformModeSubType::Zoop, EChord::Gamepad, false, false, 1, 0},
    };
    UClass* const HologramClasses[] = {AKSFoundationHologram::StaticClass(), AKSPillarHologram::StaticClass(),
                                       AKSWallHologram::StaticClass(), AKSWalkwayHologram::StaticClass()};
    for (UClass* const HologramClass : HologramClasses)
    {
        for (const FCase& Case : Cases)
        {
            AKSHologram* const Hologram = Arrange(HologramClass, Case.Holder, Case.Handler, Case.SubType);
            // Both flags are written in each case, so a key held in one row is released in the
            // next.
            Module()->bChordKeyActive = Case.Chord == EChord::Keyboard;
            Module()->bControllerSquareChordKeyActive = Case.Chord == EChord::Gamepad;
            const bool bSnapped = Hologram->TrySnapToActor(HitOn(Case.bOnBuilding ? Building : nullptr));
            const FString Label = FString::Printf(TEXT("%s, chord %d, on building %d"),
                                                  Describe(HologramClass, Case.Holder, Case.Handler, Case.SubType),
                                                  int32(Case.Chord), int32(Case.bOnBuilding));
            EXPECT_EQ(bSnapped, Case.bSnapped) << Label.ToUtf8();
            EXPECT_EQ(GameSnaps, Case.GameSnaps) << Label.ToUtf8();
            // TestHandler still points to the handler of an earlier case when this one has none,
            // so its count is read just for cases that made a handler.
            EXPECT_EQ(TestHandler != nullptr && Case.Handler != EHandler::None ? TestHandler->NumSnapAdjustments : 0,
                      Case.Adjustments)
                << Label.ToUtf8();
        }
    }
    // Checked once after all 36 combinations, so an error logged in any of them fails the test.
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

TEST_F(Arcwright_HologramHooks, ASnapWithoutAPlayerControllerIsLeftToTheGame)
{
    AKSHologram* const Hologram = Arrange(AKSFoundationHologram::StaticClass(), EHolder::LocalPlayer,
                                          EHandler::NotHolding, EArcformModeSubType::Zoop);
    // A plain controller takes over the pawn from the player's controller. The pawn still counts
    // as locally controlled, which the assertion confirms, so the hook gets past that test and
    // fails at the later step that needs a player controller to read the keys.
    AController* const Computer = World()->SpawnActor<AController>();
    Computer->Possess(Hologram->GetConstructionInstigator());
    ASSERT_TRUE(Hologram->GetConstructionInstigator()->IsLocallyControlled());
    Module()->bChordKeyActive = true;

    // The chord key is down and the game does snap, so an adjustment would be due; its absence and
    // the logged error show that the module gave up there and kept the game's result.
    EXPECT_TRUE(Hologram->TrySnapToActor(HitOn(Building)));
    EXPECT_EQ(GameSnaps, 1);
    EXPECT_EQ(TestHandler->NumSnapAdjustments, 0);
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
              TArray<FString>{TEXT("PlayerController is null, cannot check input")});
}

TEST_F(Arcwright_HologramHooks, EveryAimPointIsValidWhileTheHandlerHoldsTheHologram)
{
    struct FCase
    {
        EHolder Holder;
        EHandler Handler;
        bool bValid;
    };
    // Holding by a local player is the one combination that makes an empty aim point valid;
    // changing either the holder or the handler brings back the game's refusal.
    const FCase Cases[] = {
        {EHolder::LocalPlayer, EHandler::Holding, true},   {EHolder::LocalPlayer, EHandler::NotHolding, false},
        {EHolder::LocalPlayer, EHandler::None, false},     {EHolder::RemotePlayer, EHandler::Holding, false},
        {EHolder::Nobody, EHandler::Holding, false},
    };
    UClass* const HologramClasses[] = {AKSFoundationHologram::StaticClass(), AKSStairHologram::StaticClass()};
    for (UClass* const HologramClass : HologramClasses)
    {
        for (const FCase& Case : Cases)
        {
            const AKSHologram* const Hologram =
                Arrange(HologramClass, Case.Holder, Case.Handler, EArcformModeSubType::Zoop);
            const FString Label(Describe(HologramClass, Case.Holder, Case.Handler, EArcformModeSubType::Zoop));
            // The first check aims at nothing, where the game says no and the module may say yes.
            // The second aims at a building, which has to be valid in each case, so the hook must
            // not take away what the game accepts.
            EXPECT_EQ(Hologram->IsValidHitResult(HitOn(nullptr)), Case.bValid) << Label.ToUtf8();
            EXPECT_TRUE(Hologram->IsValidHitResult(HitOn(Building))) << Label.ToUtf8();
        }
    }
}
