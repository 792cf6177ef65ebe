/*
 * Checks which key mappings a player ends up with as contexts are added, edited, moved and
 * removed, and where a mapping gets its name from. The first test is one sequence on one player:
 * its steps build on the state left by those before, so they can't be reordered. The second runs a
 * table of separate cases.
 */
#include "EnhancedInputLibrary.h"
#include "EnhancedInputSubsystems.h"
#include "EnhancedPlayerInput.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputTestWorld.h"
#include "PlayerMappableKeySettings.h"

#include <gtest/gtest.h>

namespace
{
    // Keeps the order of the player's mappings, so the comparisons below check priority as well as
    // membership.
    TArray<FKey> ActiveKeys(const FInputTestWorld& Test)
    {
        TArray<FKey> Keys;
        for (const FEnhancedActionKeyMapping& Mapping :
             Test.GetSubsystem()->GetPlayerInput()->GetEnhancedActionMappings())
        {
            Keys.Add(Mapping.Key);
        }
        return Keys;
    }
} // namespace

TEST(Host_EnhancedInputMappings, ActiveMappingsFollowPriorityAndChangesArriveWithARebuild)
{
    FInputTestWorld Test;
    UInputAction* Walk = FInputTestWorld::MakeAction(EInputActionValueType::Axis2D);
    UInputAction* Jump = FInputTestWorld::MakeAction(EInputActionValueType::Boolean);
    UInputMappingContext* Base = NewObject<UInputMappingContext>();
    UInputMappingContext* Tool = NewObject<UInputMappingContext>();
    Base->MapKey(Walk, EKeys::W);
    Base->MapKey(Jump, EKeys::SpaceBar);
    Tool->MapKey(Jump, EKeys::LeftShift);
    UEnhancedInputLocalPlayerSubsystem* Input = Test.GetSubsystem();

    Input->AddMappingContext(Base, 0);
    Input->AddMappingContext(Tool, 1);
    EXPECT_TRUE(Input->HasMappingContext(Base));
    // The higher priority comes first: Tool at 1 gives LeftShift, then Base at 0 gives W and
    // SpaceBar in the order they were mapped.
    EXPECT_EQ(ActiveKeys(Test), (TArray<FKey>{EKeys::LeftShift, EKeys::W, EKeys::SpaceBar}));

    Tool->MapKey(Walk, EKeys::Up);
    Base->UnmapKey(Jump, EKeys::SpaceBar);
    EXPECT_EQ(ActiveKeys(Test), (TArray<FKey>{EKeys::LeftShift, EKeys::W, EKeys::SpaceBar})) << "before a rebuild";
    // Only Tool is named, yet the edit to Base arrives too: Up joins and SpaceBar goes.
    UEnhancedInputLibrary::RequestRebuildControlMappingsUsingContext(Tool, true);
    EXPECT_EQ(ActiveKeys(Test), (TArray<FKey>{EKeys::LeftShift, EKeys::Up, EKeys::W}));

    // Adding a context again moves it instead of listing it twice: at -1, Tool falls behind Base.
    Input->AddMappingContext(Tool, -1);
    EXPECT_EQ(ActiveKeys(Test), (TArray<FKey>{EKeys::W, EKeys::LeftShift, EKeys::Up}));
    Input->RemoveMappingContext(Base);
    EXPECT_FALSE(Input->HasMappingContext(Base));
    EXPECT_EQ(ActiveKeys(Test), (TArray<FKey>{EKeys::LeftShift, EKeys::Up}));

    // A context applied to no player rebuilds nothing.
    UInputMappingContext* Unused = NewObject<UInputMappingContext>();
    UEnhancedInputLibrary::RequestRebuildControlMappingsUsingContext(Unused);
    // Base was removed above, so asking for a rebuild with it doesn't bring in J.
    Base->MapKey(Jump, EKeys::J);
    UEnhancedInputLibrary::RequestRebuildControlMappingsUsingContext(Base);
    EXPECT_EQ(ActiveKeys(Test), (TArray<FKey>{EKeys::LeftShift, EKeys::Up}));
}

TEST(Host_EnhancedInputMappings, AMappingIsNamedByItsOwnSettingsThenItsActions)
{
    auto MakeSettings = [](const TCHAR* Name) {
        UPlayerMappableKeySettings* Settings = NewObject<UPlayerMappableKeySettings>();
        Settings->Name = Name;
        return Settings;
    };
    UInputAction* Named = NewObject<UInputAction>();
    Named->PlayerMappableKeySettings = MakeSettings(TEXT("Jump"));
    UInputAction* Unnamed = NewObject<UInputAction>();

    struct FNameCase
    {
        UInputAction* Action;
        UPlayerMappableKeySettings* MappingSettings;
        FName Expected;
    };
    // Settings on the mapping win over those on the action, so JumpAlt replaces Jump. With
    // neither, or with no action, the name is None.
    const FNameCase Cases[] = {
        {Named, nullptr, TEXT("Jump")},
        {Named, MakeSettings(TEXT("JumpAlt")), TEXT("JumpAlt")},
        {Unnamed, MakeSettings(TEXT("Crouch")), TEXT("Crouch")},
        {Unnamed, nullptr, NAME_None},
        {nullptr, nullptr, NAME_None},
    };
    for (const FNameCase& Case : Cases)
    {
        FEnhancedActionKeyMapping Mapping(Case.Action, EKeys::SpaceBar);
        Mapping.PlayerMappableKeySettings = Case.MappingSettings;
        EXPECT_EQ(UEnhancedInputLibrary::GetMappingName(Mapping), Case.Expected);
    }
}
