/*
 * Drives the blueprint helpers that format key names, look up an action's key, log mappings, and
 * take mappings out of a build gun's contexts and put them back. The fixture builds a player with
 * one context on the gun and one on its build state; each test breaks or edits that setup, calls a
 * helper and compares contexts, active keys and error log. A context holds the mappings, while the
 * player's input holds a list built from the applied contexts, so many checks read both. The
 * helpers report at error level even when they succeed, so the log is compared as an exact list
 * and must be cleared after any preparation.
 */
#include "Arcwright_BlueprintHelpers.h"
#include "ArcwrightTestSession.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "EnhancedInputSubsystems.h"
#include "EnhancedPlayerInput.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Loader/ModLoader.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerControllerBase.h"
#include "PlayerMappableKeySettings.h"
#include "ReflectedNames.h"
#include "UObject/Package.h"
#include "UObject/ScriptClass.h"

namespace
{
    using FMappings = TArray<FEnhancedActionKeyMapping>;

    // Reduces mappings to their keys, keeping order and duplicates, so that a failed comparison is
    // easy to read. Actions and settings are dropped, so tests that need whole mappings compare
    // the arrays themselves.
    TArray<FKey> KeysOf(const FMappings& Mappings)
    {
        TArray<FKey> Keys;
        for (const FEnhancedActionKeyMapping& Mapping : Mappings)
        {
            Keys.Add(Mapping.Key);
        }
        return Keys;
    }

    // Takes the first list by value, so the caller's list stays as it was and the shared expected
    // lines can be joined anew for each case. The second list follows the first, and the tests
    // rely on that order.
    template <typename ElementType>
    TArray<ElementType> Joined(TArray<ElementType> First, const TArray<ElementType>& Second)
    {
        First += Second;
        return First;
    }

    // Looks only at the object name of the action, not at a mapping name such as Arcwright.Rotate.
    // The null check comes first because the gun's context holds a mapping of no action.
    bool IsOfNamedAction(const FEnhancedActionKeyMapping& Mapping, const TArray<FName>& Names)
    {
        return Mapping.Action != nullptr && Names.Contains(Mapping.Action->GetFName());
    }

    // Text for failure messages; an empty list gives an empty string.
    std::string Describe(const TArray<FKey>& Keys)
    {
        std::string Text;
        for (const FKey& Key : Keys)
        {
            Text += Key.ToString().ToUtf8() + " ";
        }
        return Text;
    }

    // Outer owns the new settings, so settings made for an action or a context belong to that
    // object. Name is the mapping name that the remove functions match and the log prints.
    UPlayerMappableKeySettings* NamedSettings(UObject* Outer, const TCHAR* Name)
    {
        UPlayerMappableKeySettings* const Settings = NewObject<UPlayerMappableKeySettings>(Outer);
        Settings->Name = Name;
        return Settings;
    }

    // A build state of another tool of the gun, as content makes them.
    UClass* OtherToolStateClass()
    {
        // Static, so the class is made once for the process and both tests that need it share it,
        // instead of creating the same name in the same package again. It derives from the general
        // gun state and not from the build state, which is why the helpers must treat it as no
        // build state.
        static UClass* const Class = CreateScriptClass(UKSBuildGunState::StaticClass(),
                                                       FName(TEXT("BP_BuildGunStateDismantle")),
                                                       CreatePackage(TEXT("/Game/ArcwrightTestStates")));
        return Class;
    }
}

// A local player whose build gun and build state carry the content's two mapping contexts, both applied to the
// player, the state's above the gun's.
class Arcwright_KeyBindings : public FArcwrightTest
{
protected:
    void SetUp() override
    {
        // The order matters: the actions are created in the world, so the game starts first, and
        // the player's contexts map the actions, so those exist before the player. The log is
        // cleared last, which leaves each test with only its own messages.
        FArcwrightTest::SetUp();
        StartGame();
        Rotate = MakeAction(TEXT("IA_Rotate"), TEXT("Arcwright.Rotate"));
        Scroll = MakeAction(TEXT("IA_Scroll"));
        Nudge = MakeAction(TEXT("IA_Nudge"));
        Build = MakeAction(TEXT("IA_Build"));
        Cancel = MakeAction(TEXT("IA_Cancel"));
        Player = MakeBindingPlayer();
        Log.Clear();
    }

    // Without a mapping name the action gets no settings, and its mappings can then be found only
    // by the action's object name, as with IA_Scroll.
    UInputAction* MakeAction(const TCHAR* Name, const TCHAR* MappingName = nullptr) const
    {
        UInputAction* const Action = NewObject<UInputAction>(World(), FName(Name));
        if (MappingName != nullptr)
        {
            Action->PlayerMappableKeySettings = NamedSettings(Action, MappingName);
        }
        return Action;
    }

    // Each call makes another player with contexts of its own but with the fixture's shared
    // actions. Tests that damage the setup take a new player for each case, so one case cannot
    // leak into the next.
    FArcwrightPlayer MakeBindingPlayer()
    {
        const FArcwrightPlayer Made = SpawnPlayer();
        UInputMappingContext* const GunContext = NewObject<UInputMappingContext>(Made.BuildGun, TEXT("IMC_BuildGun"));
        GunContext->Mappings = OriginalGunMappings(GunContext);
        UInputMappingContext* const StateContext =
            NewObject<UInputMappingContext>(Made.BuildState, TEXT("IMC_BuildGunState"));
        StateContext->MapKey(Build, EKeys::LeftMouseButton);
        StateContext->MapKey(Cancel, EKeys::RightMouseButton);
        Made.BuildGun->MappingContext = GunContext;
        Made.BuildState->MappingContext = StateContext;
        UEnhancedInputLocalPlayerSubsystem* const Subsystem = InputOf(Made);
        // The mappings are filled in before the contexts are applied, so the player's list is
        // built from complete contexts. Priority 1 places the state's keys ahead of the gun's: the
        // active list runs left mouse, right mouse, R, right shoulder, scroll up, Q, left shift.
        Subsystem->AddMappingContext(GunContext, 0);
        Subsystem->AddMappingContext(StateContext, 1);
        return Made;
    }

    // Two keys of one action, an action with no mapping name, a mapping of no action and, last, a mapping named by
    // its own settings.
    FMappings OriginalGunMappings(UObject* SettingsOuter) const
    {
        FMappings Mappings = {FEnhancedActionKeyMapping(Rotate, EKeys::R),
                              FEnhancedActionKeyMapping(Rotate, EKeys::Gamepad_RightShoulder),
                              FEnhancedActionKeyMapping(Scroll, EKeys::MouseScrollUp),
                              FEnhancedActionKeyMapping(nullptr, EKeys::Q),
                              FEnhancedActionKeyMapping(Nudge, EKeys::LeftShift)};
        // Index 4 is the Nudge mapping, the last in the list above; the index has to follow if the
        // list changes. The name sits on the mapping and not on IA_Nudge, which has no settings,
        // so this is the one mapping that is named by itself.
        Mappings[4].PlayerMappableKeySettings = NamedSettings(SettingsOuter, TEXT("Arcwright.Nudge"));
        return Mappings;
    }

    // The subsystem belongs to the local player, so it is reached through the controller.
    static UEnhancedInputLocalPlayerSubsystem* InputOf(const FArcwrightPlayer& Of)
    {
        return ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Of.Controller->GetLocalPlayer());
    }

    // Both read the pointer at the time of the call, so they follow a test that replaces or clears
    // a context of the fixture's player.
    UInputMappingContext* GunContext() const { return Player.BuildGun->MappingContext; }
    UInputMappingContext* StateContext() const { return Player.BuildState->MappingContext; }

    // Keys from the list the player's input was last given, not from the contexts. The two differ
    // after a direct edit of a context until something rebuilds the list.
    TArray<FKey> ActiveKeys() const
    {
        return KeysOf(InputOf(Player)->GetPlayerInput()->GetEnhancedActionMappings());
    }

    UInputAction* Rotate = nullptr;
    UInputAction* Scroll = nullptr;
    UInputAction* Nudge = nullptr;
    UInputAction* Build = nullptr;
    UInputAction* Cancel = nullptr;
    FArcwrightPlayer Player;
};

TEST_F(Arcwright_KeyBindings, ScriptFunctionsAreStaticAndCallableUnderTheirNames)
{
    struct FFunctionCase
    {
        const TCHAR* Name;
        // Compared as an ordered list, so a renamed, added or swapped parameter fails the test;
        // blueprints that call the function depend on these names.
        TArray<FString> Parameters;
    };
    const FFunctionCase Cases[] = {
        {TEXT("FormatMappingOutput"), {TEXT("PrimaryKey"), TEXT("ModifierKeys"), TEXT("Delimiter")}},
        {TEXT("FormatMappingOutputForTwoActions"),
         {TEXT("PrimaryKey1"), TEXT("ModifierKeys1"), TEXT("PrimaryKey2"), TEXT("ModifierKeys2"),
          TEXT("IntraDelimiter"), TEXT("InterDelimiter")}},
        {TEXT("GetBoundKeyForAction"), {TEXT("InputSubsystem"), TEXT("InputAction")}},
        {TEXT("LogAllBuildGunBindings"), {TEXT("PlayerCharacter")}},
        {TEXT("RemoveBaseBindings"), {TEXT("PlayerCharacter"), TEXT("MappingNamesToRemove")}},
        {TEXT("RemoveStateMappingBindings"), {TEXT("PlayerCharacter"), TEXT("MappingNamesToRemove")}},
        {TEXT("RestoreBaseBindings"), {TEXT("PlayerCharacter"), TEXT("RemovedBindings")}},
        {TEXT("RestoreStateMappingBindings"), {TEXT("PlayerCharacter"), TEXT("RemovedBindings")}},
    };
    const TCHAR* const ClassPath = TEXT("/Script/Arcwright.Arcwright_BlueprintHelpers");
    const UClass* const Library = FindObject<UClass>(nullptr, ClassPath);
    // Stops here on a null class, because the loop calls through the pointer.
    ASSERT_NE(Library, nullptr);
    for (const FFunctionCase& Case : Cases)
    {
        const UFunction* const Function = Library->FindFunctionByName(Case.Name);
        ASSERT_NE(Function, nullptr) << FString(Case.Name).ToUtf8();
        EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable));
        // The functions must stay nodes with an execution pin: a pure node is evaluated when its
        // output is read, which does not suit calls that log or change contexts.
        EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_BlueprintPure)) << FString(Case.Name).ToUtf8();
        EXPECT_EQ(GetReflectedParameterNames(ClassPath, Case.Name), Case.Parameters);
    }
    // This name must not be reachable from script under the library.
    EXPECT_EQ(Library->FindFunctionByName(TEXT("GetPreferredKeyDisplayName")), nullptr);
}

TEST_F(Arcwright_KeyBindings, KeyCombinationsShowModifiersThenThePrimaryKey)
{
    struct FFormatCase
    {
        FKey Primary;
        TArray<FKey> Modifiers;
        const TCHAR* Delimiter;
        const TCHAR* Expected;
    };
    // Either shift key shows as Shift and either scroll direction as Scroll, while the other keys
    // keep their long names, such as Left Ctrl. The delimiter goes only between parts: R without
    // modifiers is just R, and an empty delimiter runs the names together as Right AltSpace Bar.
    const FFormatCase Cases[] = {
        {EKeys::R, {EKeys::LeftShift, EKeys::LeftControl}, TEXT("+"), TEXT("Shift+Left Ctrl+R")},
        {EKeys::R, {}, TEXT("+"), TEXT("R")},
        {EKeys::MouseScrollUp, {}, TEXT("+"), TEXT("Scroll")},
        {EKeys::MouseScrollDown, {EKeys::RightShift}, TEXT(" + "), TEXT("Shift + Scroll")},
        {EKeys::SpaceBar, {EKeys::RightAlt}, TEXT(""), TEXT("Right AltSpace Bar")},
        {EKeys::Gamepad_FaceButton_Bottom, {EKeys::Gamepad_LeftShoulder}, TEXT("+"),
         TEXT("Gamepad Left Shoulder+Gamepad Face Button Bottom")},
        {EKeys::Gamepad_RightTriggerAxis, {}, TEXT("+"), TEXT("Gamepad Right Trigger Axis")},
        // A name no device has shows as written.
        {FKey(TEXT("NoSuchKey")), {EKeys::LeftShift}, TEXT("-"), TEXT("Shift-NoSuchKey")},
    };
    for (const FFormatCase& Case : Cases)
    {
        EXPECT_EQ(UArcwright_BlueprintHelpers::FormatMappingOutput(Case.Primary, Case.Modifiers, Case.Delimiter)
                      .ToString(),
                  FString(Case.Expected))
            << FString(Case.Expected).ToUtf8();
    }

    // The inner delimiter joins keys within one action and the outer one stands between the two
    // actions. The second action has no modifiers, so no plus sign appears in its half.
    EXPECT_EQ(UArcwright_BlueprintHelpers::FormatMappingOutputForTwoActions(
                  EKeys::R, {EKeys::LeftShift}, EKeys::Gamepad_RightShoulder, {}, TEXT("+"), TEXT(" / "))
                  .ToString(),
              FString(TEXT("Shift+R / Gamepad Right Shoulder")));
    // Both scroll directions read Scroll, so only the modifiers tell the halves apart. A different
    // outer delimiter shows that neither is fixed in the code.
    EXPECT_EQ(UArcwright_BlueprintHelpers::FormatMappingOutputForTwoActions(EKeys::MouseScrollUp, {EKeys::LeftControl},
                                                                            EKeys::MouseScrollDown, {EKeys::LeftAlt},
                                                                            TEXT("+"), TEXT("|"))
                  .ToString(),
              FString(TEXT("Left Ctrl+Scroll|Left Alt+Scroll")));
    // Formatting is silent for every case above, the unknown key name included.
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());
}

// The player's active mappings decide, and the key shows its own long name, without the hints' aliases.
TEST_F(Arcwright_KeyBindings, TheBoundKeyIsTheFirstActiveMappingOfTheAction)
{
    struct FBoundCase
    {
        const UInputAction* Action;
        const TCHAR* Expected;
    };
    // Rotate has two active keys and gives R, the earlier one, not the gamepad's. Scroll gives
    // Mouse Wheel Up here, where the formatting functions would say Scroll.
    const FBoundCase Cases[] = {
        {Rotate, TEXT("R")},
        {Scroll, TEXT("Mouse Wheel Up")},
        {Nudge, TEXT("Left Shift")},
        {Build, TEXT("Left Mouse Button")},
    };
    for (const FBoundCase& Case : Cases)
    {
        EXPECT_EQ(UArcwright_BlueprintHelpers::GetBoundKeyForAction(InputOf(Player), Case.Action).ToString(),
                  FString(Case.Expected));
    }
    // A key that is found logs nothing, so the single message expected further down can only come
    // from the unmapped action.
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // A key mapped in a context that is not applied to the player is not bound.
    const UInputAction* const Unmapped = MakeAction(TEXT("IA_Unmapped"));
    // The context exists and maps U, but no subsystem is told of it, so the lookup has to miss.
    NewObject<UInputMappingContext>(World())->MapKey(Unmapped, EKeys::U);
    EXPECT_TRUE(UArcwright_BlueprintHelpers::GetBoundKeyForAction(InputOf(Player), Unmapped).IsEmpty());
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("No key found for action: IA_Unmapped")});
}

TEST_F(Arcwright_KeyBindings, NoBoundKeyWithoutASubsystemAnActionOrAPlayerInput)
{
    // A missing argument gives an empty text without a message, unlike an action that has no key
    // or a player without input, which are both reported.
    EXPECT_TRUE(UArcwright_BlueprintHelpers::GetBoundKeyForAction(nullptr, Rotate).IsEmpty());
    EXPECT_TRUE(UArcwright_BlueprintHelpers::GetBoundKeyForAction(InputOf(Player), nullptr).IsEmpty());
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // A local player that no controller has taken yet has no player input.
    ULocalPlayer* const Waiting = Session->GameInstance->CreateLocalPlayer();
    UEnhancedInputLocalPlayerSubsystem* const Subsystem =
        ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Waiting);
    // A null subsystem would take the silent path tested above and make the next check pass for
    // the wrong reason.
    ASSERT_NE(Subsystem, nullptr);
    EXPECT_TRUE(UArcwright_BlueprintHelpers::GetBoundKeyForAction(Subsystem, Rotate).IsEmpty());
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), TArray<FString>{TEXT("PlayerInput is null")});
}

TEST_F(Arcwright_KeyBindings, LogsEveryBindingOfTheGunAndItsBuildState)
{
    // Headers name the context object, and the lines follow the context's order. An action or a
    // name that is not set prints as None, and Nudge shows the name from its mapping's own
    // settings.
    const TArray<FString> GunLines = {
        TEXT("=== BuildGun Context: [IMC_BuildGun] ==="),
        TEXT("Binding: Action=[IA_Rotate] MappingName=[Arcwright.Rotate] Key=[R]"),
        TEXT("Binding: Action=[IA_Rotate] MappingName=[Arcwright.Rotate] Key=[Gamepad_RightShoulder]"),
        TEXT("Binding: Action=[IA_Scroll] MappingName=[None] Key=[MouseScrollUp]"),
        TEXT("Binding: Action=[None] MappingName=[None] Key=[Q]"),
        TEXT("Binding: Action=[IA_Nudge] MappingName=[Arcwright.Nudge] Key=[LeftShift]"),
    };
    const TArray<FString> StateLines = {
        TEXT("=== BuildGunState Context: [IMC_BuildGunState] ==="),
        TEXT("Binding: Action=[IA_Build] MappingName=[None] Key=[LeftMouseButton]"),
        TEXT("Binding: Action=[IA_Cancel] MappingName=[None] Key=[RightMouseButton]"),
    };
    // The closing line comes once per call, also when only one of the two contexts could be
    // listed. Without a character or a gun it is not written at all.
    const FString Finished = TEXT("FINISHED LOGGING BINDINGS");

    struct FLogCase
    {
        const char* Name;
        // Breaks the given player in one way and returns the character to pass on, which lets the
        // last case hand over null.
        TFunction<AKSCharacterPlayer*(const FArcwrightPlayer&)> Prepare;
        TArray<FString> Expected;
    };
    const FLogCase Cases[] = {
        {"both contexts", [](const FArcwrightPlayer& Of) { return Of.Character; },
         Joined(Joined(GunLines, StateLines), {Finished})},
        {"no state context",
         [](const FArcwrightPlayer& Of) {
             // The state stays in place and only loses its context, so its header is left out as
             // well as its bindings.
             Of.BuildState->MappingContext = nullptr;
             return Of.Character;
         },
         Joined(GunLines, {Finished})},
        {"another tool's state",
         [](const FArcwrightPlayer& Of) {
             // The gun's current state is now of another class, so the build state's context,
             // though still intact, must not be listed.
             Of.BuildGun->SetBuildState(NewObject<UKSBuildGunState>(Of.BuildGun, OtherToolStateClass()));
             return Of.Character;
         },
         Joined(GunLines, {Finished})},
        {"no gun context",
         [](const FArcwrightPlayer& Of) {
             // The gun without a context is skipped without ending the call: the state's lines
             // still follow.
             Of.BuildGun->MappingContext = nullptr;
             return Of.Character;
         },
         Joined(StateLines, {Finished})},
        {"no build gun",
         [](const FArcwrightPlayer& Of) {
             Of.Character->SetBuildGun(nullptr);
             return Of.Character;
         },
         {}},
        {"no character", [](const FArcwrightPlayer&) { return static_cast<AKSCharacterPlayer*>(nullptr); }, {}},
    };
    for (const FLogCase& Case : Cases)
    {
        const FArcwrightPlayer Other = MakeBindingPlayer();
        AKSCharacterPlayer* const Character = Case.Prepare(Other);
        // Cleared after Prepare, so messages from making or changing the player do not count as
        // the function's own.
        Log.Clear();
        UArcwright_BlueprintHelpers::LogAllBuildGunBindings(Character);
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error), Case.Expected) << Case.Name;
    }
}

TEST_F(Arcwright_KeyBindings, RemovesByMappingNameElseByActionNameInTheContextsOrder)
{
    struct FRemoveCase
    {
        TArray<FName> Names;
        TArray<FKey> Removed;
    };
    // Names are matched against the mapping name and the action's object name alike. The result
    // follows the context and not the request: asking for Nudge before Scroll still yields scroll
    // up, then left shift. Names that match nothing are passed over.
    const FRemoveCase Cases[] = {
        {{}, {}},
        // Both keys of the action go, in the context's order.
        {{TEXT("Arcwright.Rotate")}, {EKeys::R, EKeys::Gamepad_RightShoulder}},
        {{TEXT("IA_Rotate")}, {EKeys::R, EKeys::Gamepad_RightShoulder}},
        {{TEXT("IA_Scroll")}, {EKeys::MouseScrollUp}},
        {{TEXT("Arcwright.Nudge")}, {EKeys::LeftShift}},
        // The mapping's own name does not hide its action's.
        {{TEXT("IA_Nudge")}, {EKeys::LeftShift}},
        {{TEXT("Arcwright.Nudge"), TEXT("IA_Scroll"), TEXT("NoSuchName")}, {EKeys::MouseScrollUp, EKeys::LeftShift}},
        // An unset entry names nothing, not the mappings without a name.
        {{NAME_None}, {}},
    };
    // Built from the same function that fills each player's gun context, so the expected keys
    // follow if those mappings change. The state's keys are never asked for and must survive every
    // case.
    const TArray<FKey> AllGunKeys = KeysOf(OriginalGunMappings(World()));
    const TArray<FKey> StateKeys = {EKeys::LeftMouseButton, EKeys::RightMouseButton};
    for (const FRemoveCase& Case : Cases)
    {
        const FArcwrightPlayer Other = MakeBindingPlayer();
        Log.Clear();
        const FMappings Removed = UArcwright_BlueprintHelpers::RemoveBaseBindings(Other.Character, Case.Names);

        // Works out what should stay by deleting the expected keys from the full list. This holds
        // because the five gun keys are all different. Removing R and the right shoulder, for
        // example, leaves scroll up, Q and left shift in that order.
        TArray<FKey> Remaining = AllGunKeys;
        for (const FKey& Key : Case.Removed)
        {
            Remaining.Remove(Key);
        }
        const std::string Name = Describe(Case.Removed);
        EXPECT_EQ(KeysOf(Removed), Case.Removed) << Name;
        EXPECT_EQ(KeysOf(Other.BuildGun->MappingContext->Mappings), Remaining) << Name;
        // The active list must match without any call from the test to rebuild it, so the removal
        // itself has to do that. The state's two keys lead because of their higher priority.
        EXPECT_EQ(KeysOf(InputOf(Other)->GetPlayerInput()->GetEnhancedActionMappings()), Joined(StateKeys, Remaining))
            << "the player's mappings are rebuilt: " << Name;
        EXPECT_EQ(KeysOf(Other.BuildState->MappingContext->Mappings), StateKeys) << Name;
        // The count is logged also when it is zero, as for an empty list of names, and it is the
        // only message.
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
                  TArray<FString>{FString::Printf(TEXT("RemoveBaseBindings: Removed %d mapping(s)."),
                                                  Case.Removed.Num())})
            << Name;
    }
}

// Both contexts, each with its own pair of functions: the mappings come back whole, the ones kept stay in their
// order and the ones restored follow in theirs, so the first key of an action is the one it had.
TEST_F(Arcwright_KeyBindings, RemoveThenRestoreGivesBackTheContexts)
{
    struct FRoundTripCase
    {
        const char* Name;
        UInputMappingContext* Context;
        // The remove and restore functions must be a pair for the same context; the gun's and the
        // state's versions share their signatures, so one set of steps can run both.
        TFunction<FMappings(AKSCharacterPlayer*, const TArray<FName>&)> Remove;
        TFunction<void(AKSCharacterPlayer*, FMappings&)> Restore;
        TArray<FName> Names;
        const UInputAction* ShownAction;
        // The key text expected once the action is bound again. For Rotate this is R, which fails
        // if the restore puts the gamepad key first.
        const TCHAR* ShownKey;
        const TCHAR* RemovedMessage;
        const TCHAR* RestoredMessage;
    };
    // The gun's two names cover three mappings, since Rotate has two keys, hence the count of 3.
    // The state's single name covers one.
    const FRoundTripCase Cases[] = {
        {"gun", GunContext(), &UArcwright_BlueprintHelpers::RemoveBaseBindings,
         &UArcwright_BlueprintHelpers::RestoreBaseBindings, {TEXT("IA_Rotate"), TEXT("IA_Scroll")}, Rotate, TEXT("R"),
         TEXT("RemoveBaseBindings: Removed 3 mapping(s)."), TEXT("RestoreBaseBindings: Restored 3 mapping(s).")},
        {"state", StateContext(), &UArcwright_BlueprintHelpers::RemoveStateMappingBindings,
         &UArcwright_BlueprintHelpers::RestoreStateMappingBindings, {TEXT("IA_Build")}, Build,
         TEXT("Left Mouse Button"), TEXT("RemoveStateMappingBindings: Removed 1 mapping(s)."),
         TEXT("RestoreStateMappingBindings: Restored 1 mapping(s).")},
    };
    for (const FRoundTripCase& Case : Cases)
    {
        // A copy, because the context itself is about to change.
        const FMappings Original = Case.Context->Mappings;
        Log.Clear();
        FMappings Removed = Case.Remove(Player.Character, Case.Names);
        // The action has lost all its keys, so the lookup comes back empty. It also logs a
        // message, which the list of expected messages below has to include.
        EXPECT_TRUE(UArcwright_BlueprintHelpers::GetBoundKeyForAction(InputOf(Player), Case.ShownAction).IsEmpty())
            << Case.Name;

        Case.Restore(Player.Character, Removed);
        // The restore empties the caller's list, so calling it again with the same list cannot add
        // the mappings twice.
        EXPECT_TRUE(Removed.IsEmpty()) << Case.Name;
        FMappings Expected = Original;
        // Expected is built in two steps: first the mappings that were kept, then the removed ones
        // in their old order. The gun goes from R, right shoulder, scroll up, Q, left shift to Q,
        // left shift, R, right shoulder, scroll up.
        Expected.RemoveAll(
            [&Case](const FEnhancedActionKeyMapping& Mapping) { return IsOfNamedAction(Mapping, Case.Names); });
        for (const FEnhancedActionKeyMapping& Mapping : Original)
        {
            if (IsOfNamedAction(Mapping, Case.Names))
            {
                Expected.Add(Mapping);
            }
        }
        // Compares whole mappings and not only keys, so a restore that rebuilt them from the key
        // and action alone could lose Nudge-like settings only by failing here.
        EXPECT_EQ(Case.Context->Mappings, Expected) << Case.Name;
        EXPECT_EQ(UArcwright_BlueprintHelpers::GetBoundKeyForAction(InputOf(Player), Case.ShownAction).ToString(),
                  FString(Case.ShownKey))
            << Case.Name;
        // The middle message comes from the lookup between the two calls; the later lookup finds
        // its key and adds none.
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
                  (TArray<FString>{Case.RemovedMessage, FString(TEXT("No key found for action: ")) +
                                                            Case.ShownAction->GetName(),
                                   Case.RestoredMessage}))
            << Case.Name;

        // Another round leaves the context as the first one did: nothing turns around from round to round.
        const FMappings AfterFirstRound = Case.Context->Mappings;
        // The moved mappings already stand at the end, so a second round must change nothing. A
        // restore that appended them backwards would swap R and the right shoulder here.
        Removed = Case.Remove(Player.Character, Case.Names);
        Case.Restore(Player.Character, Removed);
        EXPECT_EQ(Case.Context->Mappings, AfterFirstRound) << Case.Name;
    }
    // Mappings at the end of a context come back exactly where they were.
    const FArcwrightPlayer Fresh = MakeBindingPlayer();
    // Nudge is the last of the gun's mappings, so appending it puts it back in its old place and
    // the context equals the original.
    const FMappings Original = Fresh.BuildGun->MappingContext->Mappings;
    FMappings Removed = UArcwright_BlueprintHelpers::RemoveBaseBindings(Fresh.Character, {TEXT("Arcwright.Nudge")});
    UArcwright_BlueprintHelpers::RestoreBaseBindings(Fresh.Character, Removed);
    EXPECT_EQ(Fresh.BuildGun->MappingContext->Mappings, Original);
}

// A restore with nothing to restore neither logs nor rebuilds the player's mappings; a remove that finds nothing
// still rebuilds them.
TEST_F(Arcwright_KeyBindings, AnEmptyRestoreRebuildsNothing)
{
    const TArray<FKey> Before = ActiveKeys();
    // Edits the context behind the player's back, without a rebuild. T therefore works as a
    // marker: it shows up in the active keys only once some function has rebuilt them.
    GunContext()->MapKey(Rotate, EKeys::T);
    FMappings Nothing;
    UArcwright_BlueprintHelpers::RestoreBaseBindings(Player.Character, Nothing);
    UArcwright_BlueprintHelpers::RestoreStateMappingBindings(Player.Character, Nothing);
    // T is still missing, so neither restore rebuilt the list.
    EXPECT_EQ(ActiveKeys(), Before);
    EXPECT_TRUE(ModuleMessages(ELogVerbosity::Error).IsEmpty());

    // No names are given, so nothing is taken out, yet the player's list is renewed. T comes last
    // because it was added at the end of the gun's context, which ranks below the state's. The
    // state's function thus refreshes the gun's keys too.
    EXPECT_TRUE(UArcwright_BlueprintHelpers::RemoveStateMappingBindings(Player.Character, {}).IsEmpty());
    EXPECT_EQ(ActiveKeys(), Joined(Before, {EKeys::T}));
}

// Each link on the way to a context, missing, ends the function with its own message: a remove hands back
// nothing, a restore keeps its mappings, and neither context changes.
TEST_F(Arcwright_KeyBindings, AMissingLinkEndsEachFunctionWithItsMessage)
{
    enum class EBreak { Character, BuildGun, BuildState, OtherToolState, GunContext, StateContext };
    enum class EFunction { RemoveBase, RemoveState, RestoreBase, RestoreState };
    struct FFailureCase
    {
        EFunction Function;
        EBreak Break;
        // Null stands for a failure that must leave the log empty.
        const TCHAR* Message;
    };
    // The messages are compared exactly, uneven as they are: the gun's functions name themselves
    // only for a missing context, and removing from the state with no character says nothing. A
    // state of another tool gives the same message as no state.
    const FFailureCase Cases[] = {
        {EFunction::RemoveBase, EBreak::Character, TEXT("PlayerCharacter is null.")},
        {EFunction::RemoveBase, EBreak::BuildGun, TEXT("BuildGun is null.")},
        {EFunction::RemoveBase, EBreak::GunContext, TEXT("RemoveBaseBindings: MappingContext is null.")},
        {EFunction::RemoveState, EBreak::Character, nullptr},
        {EFunction::RemoveState, EBreak::BuildGun, TEXT("RemoveStateMappingBindings: BuildGun is null.")},
        {EFunction::RemoveState, EBreak::BuildState, TEXT("RemoveStateMappingBindings: BuildState is null.")},
        {EFunction::RemoveState, EBreak::OtherToolState, TEXT("RemoveStateMappingBindings: BuildState is null.")},
        {EFunction::RemoveState, EBreak::StateContext, TEXT("RemoveStateMappingBindings: MappingContext is null.")},
        {EFunction::RestoreBase, EBreak::Character, TEXT("PlayerCharacter is null.")},
        {EFunction::RestoreBase, EBreak::BuildGun, TEXT("BuildGun is null.")},
        {EFunction::RestoreBase, EBreak::GunContext, TEXT("RestoreBaseBindings: MappingContext is null.")},
        {EFunction::RestoreState, EBreak::Character, TEXT("RestoreStateMappingBindings: PlayerCharacter is null.")},
        {EFunction::RestoreState, EBreak::BuildGun, TEXT("RestoreStateMappingBindings: BuildGun is null.")},
        {EFunction::RestoreState, EBreak::BuildState, TEXT("RestoreStateMappingBindings: BuildState is null.")},
        {EFunction::RestoreState, EBreak::OtherToolState, TEXT("RestoreStateMappingBindings: BuildState is null.")},
        {EFunction::RestoreState, EBreak::StateContext,
         TEXT("RestoreStateMappingBindings: MappingContext is null.")},
    };
    // Names mappings in both contexts, so a remove that got through in spite of the broken link
    // would visibly change one of them.
    const TArray<FName> AllNames = {TEXT("IA_Rotate"), TEXT("IA_Build"), TEXT("IA_Cancel")};
    for (const FFailureCase& Case : Cases)
    {
        const FArcwrightPlayer Other = MakeBindingPlayer();
        // Held before the link is broken, since afterwards the gun or state may no longer point to
        // its context and the final checks still need it.
        UInputMappingContext* const OtherGunContext = Other.BuildGun->MappingContext;
        UInputMappingContext* const OtherStateContext = Other.BuildState->MappingContext;
        const FMappings GunBefore = OtherGunContext->Mappings;
        const FMappings StateBefore = OtherStateContext->Mappings;
        AKSCharacterPlayer* Character = Other.Character;
        switch (Case.Break)
        {
        case EBreak::Character: Character = nullptr; break;
        case EBreak::BuildGun: Other.Character->SetBuildGun(nullptr); break;
        case EBreak::BuildState: Other.BuildGun->SetBuildState(nullptr); break;
        case EBreak::OtherToolState:
            // The state is present but of the wrong class, which tells a check of the class apart
            // from a plain null check.
            Other.BuildGun->SetBuildState(NewObject<UKSBuildGunState>(Other.BuildGun, OtherToolStateClass()));
            break;
        case EBreak::GunContext: Other.BuildGun->MappingContext = nullptr; break;
        case EBreak::StateContext: Other.BuildState->MappingContext = nullptr; break;
        }
        // No context maps Y, so a mapping that was restored by mistake would show in the
        // comparison with the earlier contents.
        const FMappings ToRestore = {FEnhancedActionKeyMapping(Rotate, EKeys::Y)};
        FMappings Restoring = ToRestore;
        // Setting the state or the gun may log, so the log is cleared between the break and the
        // call.
        Log.Clear();
        switch (Case.Function)
        {
        case EFunction::RemoveBase:
            EXPECT_TRUE(UArcwright_BlueprintHelpers::RemoveBaseBindings(Character, AllNames).IsEmpty());
            break;
        case EFunction::RemoveState:
            EXPECT_TRUE(UArcwright_BlueprintHelpers::RemoveStateMappingBindings(Character, AllNames).IsEmpty());
            break;
        case EFunction::RestoreBase: UArcwright_BlueprintHelpers::RestoreBaseBindings(Character, Restoring); break;
        case EFunction::RestoreState:
            UArcwright_BlueprintHelpers::RestoreStateMappingBindings(Character, Restoring);
            break;
        }
        const std::string Name = Case.Message != nullptr ? FString(Case.Message).ToUtf8() : "silent";
        EXPECT_EQ(ModuleMessages(ELogVerbosity::Error),
                  Case.Message != nullptr ? TArray<FString>{Case.Message} : TArray<FString>())
            << Name;
        // Matters for the two restore functions: content can try again later, because a failed
        // restore does not empty its list. The remove cases never touch it.
        EXPECT_EQ(Restoring, ToRestore) << Name;
        EXPECT_EQ(OtherGunContext->Mappings, GunBefore) << Name;
        EXPECT_EQ(OtherStateContext->Mappings, StateBefore) << Name;
    }
}

// Content keeps what it took out of the gun's context in the module's RemovedBindings; when the world goes away
// the module puts them back.
TEST_F(Arcwright_KeyBindings, UnloadingTheWorldRestoresWhatContentRemoved)
{
    // Taken before the unload, because the context is checked after the world has gone.
    UInputMappingContext* const Context = GunContext();
    const FMappings Original = Context->Mappings;
    // The test plays the part of content here: the remove function only returns the mappings, and
    // storing them in the module is the caller's step.
    Module()->RemovedBindings =
        UArcwright_BlueprintHelpers::RemoveBaseBindings(Player.Character, {TEXT("Arcwright.Nudge")});
    ASSERT_EQ(Module()->RemovedBindings.Num(), 1);
    EXPECT_EQ(Context->Mappings.Num(), Original.Num() - 1);
    // Drops the message of the removal, so that only what the unload logs is counted.
    Log.Clear();

    FModLoader::Get().UnloadWorld(World());

    // Equal in order as well, because Nudge was the last mapping and is appended again.
    EXPECT_EQ(Context->Mappings, Original);
    EXPECT_TRUE(Module()->RemovedBindings.IsEmpty());
    EXPECT_EQ(CountModuleMessages(ELogVerbosity::Error, TEXT("RestoreBaseBindings: Restored 1 mapping(s).")), 1);
}
