/*
 * Checks the key table from two sides. The first test makes keys from plain text and compares
 * their names, display texts and kinds with a table of expected answers. The second takes the full
 * list of known keys and checks that it has no duplicates and that lookups lead back to the same
 * key.
 */
#include "InputCoreTypes.h"

#include <gtest/gtest.h>

namespace
{
    struct FKeyCase
    {
        const TCHAR* Name;
        bool bValid;
        const TCHAR* LongName;
        // Repeats LongName for a key that has no short form of its own.
        const TCHAR* ShortName;
        bool bModifier;
        bool bGamepad;
        bool bMouseButton;
        bool bAxis1D;
    };
}

TEST(Host_InputCore_Key, NamesDisplayNamesAndKinds)
{
    // The rows cover the kinds alone and together: Gamepad_LeftY is both gamepad key and axis,
    // while MouseScrollUp belongs to the mouse but isn't a mouse button.
    const FKeyCase Cases[] = {
        {TEXT("R"), true, TEXT("R"), TEXT("R"), false, false, false, false},
        {TEXT("LeftShift"), true, TEXT("Left Shift"), TEXT("Shift"), true, false, false, false},
        {TEXT("RightControl"), true, TEXT("Right Ctrl"), TEXT("Ctrl"), true, false, false, false},
        {TEXT("MouseScrollUp"), true, TEXT("Mouse Wheel Up"), TEXT("Mouse Wheel Up"), false, false, false, false},
        {TEXT("LeftMouseButton"), true, TEXT("Left Mouse Button"), TEXT("LMB"), false, false, true, false},
        {TEXT("MouseX"), true, TEXT("Mouse X"), TEXT("Mouse X"), false, false, false, true},
        {TEXT("Gamepad_LeftY"), true, TEXT("Gamepad Left Thumbstick Y-Axis"), TEXT("Gamepad Left Y"), false, true,
         false, true},
        {TEXT("Gamepad_FaceButton_Bottom"), true, TEXT("Gamepad Face Button Bottom"), TEXT("Gamepad A"), false, true,
         false, false},
        // A name no device has stays as written and shows itself.
        {TEXT("NoSuchKey"), false, TEXT("NoSuchKey"), TEXT("NoSuchKey"), false, false, false, false},
        {TEXT("None"), false, TEXT("None"), TEXT("None"), false, false, false, false},
    };
    for (const FKeyCase& Case : Cases)
    {
        const FKey Key(Case.Name);
        EXPECT_EQ(Key.GetFName(), FName(Case.Name));
        EXPECT_EQ(Key.ToString(), FString(Case.Name));
        EXPECT_EQ(Key.IsValid(), Case.bValid) << Key.ToString().ToUtf8();
        EXPECT_EQ(Key.GetDisplayName().ToString(), FString(Case.LongName));
        EXPECT_EQ(Key.GetDisplayName(false).ToString(), FString(Case.ShortName));
        EXPECT_EQ(Key.IsModifierKey(), Case.bModifier) << Key.ToString().ToUtf8();
        EXPECT_EQ(Key.IsGamepadKey(), Case.bGamepad) << Key.ToString().ToUtf8();
        EXPECT_EQ(Key.IsMouseButton(), Case.bMouseButton) << Key.ToString().ToUtf8();
        EXPECT_EQ(Key.IsAxis1D(), Case.bAxis1D) << Key.ToString().ToUtf8();
    }
}

TEST(Host_InputCore_Key, EveryKnownKeyIsListedOnceUnderItsOwnName)
{
    TArray<FKey> Keys;
    EKeys::GetAllKeys(Keys);
    // The set compares keys by name alone, so two rows with one name count as a duplicate even if
    // their display texts differ.
    TSet<FKey> Seen;
    for (const FKey& Key : Keys)
    {
        EXPECT_FALSE(Seen.Contains(Key)) << Key.ToString().ToUtf8();
        Seen.Add(Key);
        // An assert and not an expect, because the next line dereferences the result.
        ASSERT_NE(EKeys::GetKeyDetails(Key), nullptr) << Key.ToString().ToUtf8();
        EXPECT_EQ(EKeys::GetKeyDetails(Key)->Key, Key);
        EXPECT_FALSE(Key.GetDisplayName().IsEmpty()) << Key.ToString().ToUtf8();
    }
    EXPECT_TRUE(Seen.Contains(EKeys::LeftShift));
    EXPECT_TRUE(Seen.Contains(EKeys::SpaceBar));
    EXPECT_EQ(EKeys::SpaceBar, FKey(TEXT("SpaceBar")));
    // Both shorten to "Shift", yet they remain different keys.
    EXPECT_NE(EKeys::LeftShift, EKeys::RightShift);
}
