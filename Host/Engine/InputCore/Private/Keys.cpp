/*
 * Defines the key constants and the single table that gives them display names and kind flags. The
 * table is built once, on the first lookup, as an array of records plus an index from key name to
 * array position. GetKeyDetails goes through the index and GetAllKeys walks the array, so both
 * answer from the same set of keys. A new key needs its declaration in the header, a constant here
 * and a row in the table; without the row the constant exists but doesn't count as valid.
 */
#include "InputCoreTypes.h"

#include "Containers/Map.h"

// The string is the key's whole identity: equality, hashing and lookup use nothing else. A key
// made elsewhere from the same text equals the constant, and changing a string here cuts off
// whatever still uses the old name.
const FKey EKeys::AnyKey(TEXT("AnyKey"));
// Mouse movement is flagged as an axis and not as a mouse button, so IsMouseButton is false for
// it.
const FKey EKeys::MouseX(TEXT("MouseX"));
const FKey EKeys::MouseY(TEXT("MouseY"));
// The two wheel directions are keys of their own with no kind flag, while MouseWheelAxis is the
// wheel as an axis. IsAxis1D tells them apart.
const FKey EKeys::MouseScrollUp(TEXT("MouseScrollUp"));
const FKey EKeys::MouseScrollDown(TEXT("MouseScrollDown"));
const FKey EKeys::MouseWheelAxis(TEXT("MouseWheelAxis"));
// These three are the keys that carry the MouseButton flag.
const FKey EKeys::LeftMouseButton(TEXT("LeftMouseButton"));
const FKey EKeys::RightMouseButton(TEXT("RightMouseButton"));
const FKey EKeys::MiddleMouseButton(TEXT("MiddleMouseButton"));
// The name and the display text can differ: this key is looked up as "BackSpace" but shown as
// "Backspace".
const FKey EKeys::BackSpace(TEXT("BackSpace"));
const FKey EKeys::Tab(TEXT("Tab"));
const FKey EKeys::Enter(TEXT("Enter"));
const FKey EKeys::Escape(TEXT("Escape"));
const FKey EKeys::SpaceBar(TEXT("SpaceBar"));
const FKey EKeys::Left(TEXT("Left"));
const FKey EKeys::Up(TEXT("Up"));
const FKey EKeys::Right(TEXT("Right"));
const FKey EKeys::Down(TEXT("Down"));
const FKey EKeys::Delete(TEXT("Delete"));
// Digits are named by word and shown as a figure: the name "Zero" displays as "0". A key made from
// the text "0" finds no record.
const FKey EKeys::Zero(TEXT("Zero"));
const FKey EKeys::One(TEXT("One"));
const FKey EKeys::Two(TEXT("Two"));
const FKey EKeys::Three(TEXT("Three"));
const FKey EKeys::Four(TEXT("Four"));
const FKey EKeys::Five(TEXT("Five"));
const FKey EKeys::Six(TEXT("Six"));
const FKey EKeys::Seven(TEXT("Seven"));
const FKey EKeys::Eight(TEXT("Eight"));
const FKey EKeys::Nine(TEXT("Nine"));
const FKey EKeys::A(TEXT("A"));
const FKey EKeys::B(TEXT("B"));
const FKey EKeys::C(TEXT("C"));
const FKey EKeys::D(TEXT("D"));
const FKey EKeys::E(TEXT("E"));
const FKey EKeys::F(TEXT("F"));
const FKey EKeys::G(TEXT("G"));
const FKey EKeys::H(TEXT("H"));
const FKey EKeys::I(TEXT("I"));
const FKey EKeys::J(TEXT("J"));
const FKey EKeys::K(TEXT("K"));
const FKey EKeys::L(TEXT("L"));
const FKey EKeys::M(TEXT("M"));
const FKey EKeys::N(TEXT("N"));
const FKey EKeys::O(TEXT("O"));
const FKey EKeys::P(TEXT("P"));
const FKey EKeys::Q(TEXT("Q"));
const FKey EKeys::R(TEXT("R"));
const FKey EKeys::S(TEXT("S"));
const FKey EKeys::T(TEXT("T"));
const FKey EKeys::U(TEXT("U"));
const FKey EKeys::V(TEXT("V"));
const FKey EKeys::W(TEXT("W"));
const FKey EKeys::X(TEXT("X"));
const FKey EKeys::Y(TEXT("Y"));
const FKey EKeys::Z(TEXT("Z"));
// The left and right modifiers are different keys that share a short display name, "Shift" for
// both of these. Where the side matters, use the long form or the name.
const FKey EKeys::LeftShift(TEXT("LeftShift"));
const FKey EKeys::RightShift(TEXT("RightShift"));
const FKey EKeys::LeftControl(TEXT("LeftControl"));
const FKey EKeys::RightControl(TEXT("RightControl"));
const FKey EKeys::LeftAlt(TEXT("LeftAlt"));
const FKey EKeys::RightAlt(TEXT("RightAlt"));
// The stick directions and the triggers are both gamepad keys and axes: 2 | 8 = 10, so
// IsGamepadKey and IsAxis1D both hold.
const FKey EKeys::Gamepad_LeftX(TEXT("Gamepad_LeftX"));
const FKey EKeys::Gamepad_LeftY(TEXT("Gamepad_LeftY"));
const FKey EKeys::Gamepad_RightX(TEXT("Gamepad_RightX"));
const FKey EKeys::Gamepad_RightY(TEXT("Gamepad_RightY"));
const FKey EKeys::Gamepad_LeftTriggerAxis(TEXT("Gamepad_LeftTriggerAxis"));
const FKey EKeys::Gamepad_RightTriggerAxis(TEXT("Gamepad_RightTriggerAxis"));
// Face buttons are named by position, and the short display name gives the letter: Bottom reads
// "Gamepad A", Left reads "Gamepad X".
const FKey EKeys::Gamepad_FaceButton_Bottom(TEXT("Gamepad_FaceButton_Bottom"));
const FKey EKeys::Gamepad_FaceButton_Right(TEXT("Gamepad_FaceButton_Right"));
const FKey EKeys::Gamepad_FaceButton_Left(TEXT("Gamepad_FaceButton_Left"));
const FKey EKeys::Gamepad_FaceButton_Top(TEXT("Gamepad_FaceButton_Top"));
const FKey EKeys::Gamepad_LeftShoulder(TEXT("Gamepad_LeftShoulder"));
const FKey EKeys::Gamepad_RightShoulder(TEXT("Gamepad_RightShoulder"));
// The stick used as a button, apart from its X and Y axes above: a gamepad key without the axis
// flag.
const FKey EKeys::Gamepad_LeftThumbstick(TEXT("Gamepad_LeftThumbstick"));
const FKey EKeys::Gamepad_RightThumbstick(TEXT("Gamepad_RightThumbstick"));

namespace
{
    // The index holds positions in the array, so the two must change together. Once built the
    // table is const, which keeps pointers into the array valid.
    struct FKeyTable
    {
        // The array order is what GetAllKeys reports, and the header promises the order of its
        // declarations, so a new row belongs at the matching place.
        TArray<FKeyDetails> Details;
        // Holds positions and not pointers, so it stays right when the table is copied or moved
        // along with its array.
        TMap<FName, int32> IndexByName;
    };

    // The braces fill FKeyDetails in the order of its fields, so a change of order there must be
    // followed here. An empty ShortName makes GetDisplayName use the long text.
    FKeyDetails MakeDetails(const FKey& Key, const TCHAR* LongName, const TCHAR* ShortName, uint8 Flags)
    {
        return FKeyDetails{Key, FText::FromString(LongName), FText::FromString(ShortName), Flags};
    }

    // Built on first use, when every key above exists.
    const FKeyTable& GetKeyTable()
    {
        // A local static is initialized once, even if several threads make the first call
        // together. The rows copy the constants, so the first call must not come from a static
        // initializer that runs before theirs.
        static const FKeyTable Table = [] {
            FKeyTable Built;
            // Columns are the key, long name, short name and flags. Flags can be combined with |,
            // and a row with NoFlags is valid but answers false to the questions about kind.
            Built.Details = {
                MakeDetails(EKeys::AnyKey, TEXT("Any Key"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::MouseX, TEXT("Mouse X"), TEXT(""), FKeyDetails::Axis1D),
                MakeDetails(EKeys::MouseY, TEXT("Mouse Y"), TEXT(""), FKeyDetails::Axis1D),
                MakeDetails(EKeys::MouseScrollUp, TEXT("Mouse Wheel Up"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::MouseScrollDown, TEXT("Mouse Wheel Down"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::MouseWheelAxis, TEXT("Mouse Wheel Axis"), TEXT(""), FKeyDetails::Axis1D),
                MakeDetails(EKeys::LeftMouseButton, TEXT("Left Mouse Button"), TEXT("LMB"), FKeyDetails::MouseButton),
                MakeDetails(EKeys::RightMouseButton, TEXT("Right Mouse Button"), TEXT("RMB"), FKeyDetails::MouseButton),
                MakeDetails(EKeys::MiddleMouseButton, TEXT("Middle Mouse Button"), TEXT("MMB"),
                            FKeyDetails::MouseButton),
                MakeDetails(EKeys::BackSpace, TEXT("Backspace"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Tab, TEXT("Tab"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Enter, TEXT("Enter"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Escape, TEXT("Escape"), TEXT("Esc"), FKeyDetails::NoFlags),
                MakeDetails(EKeys::SpaceBar, TEXT("Space Bar"), TEXT("Space"), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Left, TEXT("Left"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Up, TEXT("Up"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Right, TEXT("Right"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Down, TEXT("Down"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Delete, TEXT("Delete"), TEXT("Del"), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Zero, TEXT("0"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::One, TEXT("1"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Two, TEXT("2"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Three, TEXT("3"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Four, TEXT("4"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Five, TEXT("5"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Six, TEXT("6"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Seven, TEXT("7"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Eight, TEXT("8"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Nine, TEXT("9"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::A, TEXT("A"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::B, TEXT("B"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::C, TEXT("C"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::D, TEXT("D"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::E, TEXT("E"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::F, TEXT("F"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::G, TEXT("G"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::H, TEXT("H"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::I, TEXT("I"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::J, TEXT("J"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::K, TEXT("K"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::L, TEXT("L"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::M, TEXT("M"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::N, TEXT("N"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::O, TEXT("O"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::P, TEXT("P"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Q, TEXT("Q"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::R, TEXT("R"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::S, TEXT("S"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::T, TEXT("T"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::U, TEXT("U"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::V, TEXT("V"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::W, TEXT("W"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::X, TEXT("X"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Y, TEXT("Y"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::Z, TEXT("Z"), TEXT(""), FKeyDetails::NoFlags),
                MakeDetails(EKeys::LeftShift, TEXT("Left Shift"), TEXT("Shift"), FKeyDetails::ModifierKey),
                MakeDetails(EKeys::RightShift, TEXT("Right Shift"), TEXT("Shift"), FKeyDetails::ModifierKey),
                MakeDetails(EKeys::LeftControl, TEXT("Left Ctrl"), TEXT("Ctrl"), FKeyDetails::ModifierKey),
                MakeDetails(EKeys::RightControl, TEXT("Right Ctrl"), TEXT("Ctrl"), FKeyDetails::ModifierKey),
                MakeDetails(EKeys::LeftAlt, TEXT("Left Alt"), TEXT("Alt"), FKeyDetails::ModifierKey),
                MakeDetails(EKeys::RightAlt, TEXT("Right Alt"), TEXT("Alt"), FKeyDetails::ModifierKey),
                MakeDetails(EKeys::Gamepad_LeftX, TEXT("Gamepad Left Thumbstick X-Axis"), TEXT("Gamepad Left X"),
                            FKeyDetails::GamepadKey | FKeyDetails::Axis1D),
                MakeDetails(EKeys::Gamepad_LeftY, TEXT("Gamepad Left Thumbstick Y-Axis"), TEXT("Gamepad Left Y"),
                            FKeyDetails::GamepadKey | FKeyDetails::Axis1D),
                MakeDetails(EKeys::Gamepad_RightX, TEXT("Gamepad Right Thumbstick X-Axis"), TEXT("Gamepad Right X"),
                            FKeyDetails::GamepadKey | FKeyDetails::Axis1D),
                MakeDetails(EKeys::Gamepad_RightY, TEXT("Gamepad Right Thumbstick Y-Axis"), TEXT("Gamepad Right Y"),
                            FKeyDetails::GamepadKey | FKeyDetails::Axis1D),
                MakeDetails(EKeys::Gamepad_LeftTriggerAxis, TEXT("Gamepad Left Trigger Axis"), TEXT("Gamepad LT Axis"),
                            FKeyDetails::GamepadKey | FKeyDetails::Axis1D),
                MakeDetails(EKeys::Gamepad_RightTriggerAxis, TEXT("Gamepad Right Trigger Axis"),
                            TEXT("Gamepad RT Axis"), FKeyDetails::GamepadKey | FKeyDetails::Axis1D),
                MakeDetails(EKeys::Gamepad_FaceButton_Bottom, TEXT("Gamepad Face Button Bottom"), TEXT("Gamepad A"),
                            FKeyDetails::GamepadKey),
                MakeDetails(EKeys::Gamepad_FaceButton_Right, TEXT("Gamepad Face Button Right"), TEXT("Gamepad B"),
                            FKeyDetails::GamepadKey),
                MakeDetails(EKeys::Gamepad_FaceButton_Left, TEXT("Gamepad Face Button Left"), TEXT("Gamepad X"),
                            FKeyDetails::GamepadKey),
                MakeDetails(EKeys::Gamepad_FaceButton_Top, TEXT("Gamepad Face Button Top"), TEXT("Gamepad Y"),
                            FKeyDetails::GamepadKey),
                MakeDetails(EKeys::Gamepad_LeftShoulder, TEXT("Gamepad Left Shoulder"), TEXT("Gamepad LB"),
                            FKeyDetails::GamepadKey),
                MakeDetails(EKeys::Gamepad_RightShoulder, TEXT("Gamepad Right Shoulder"), TEXT("Gamepad RB"),
                            FKeyDetails::GamepadKey),
                MakeDetails(EKeys::Gamepad_LeftThumbstick, TEXT("Gamepad Left Thumbstick Button"), TEXT("Gamepad L3"),
                            FKeyDetails::GamepadKey),
                MakeDetails(EKeys::Gamepad_RightThumbstick, TEXT("Gamepad Right Thumbstick Button"), TEXT("Gamepad R3"),
                            FKeyDetails::GamepadKey),
            };
            // Runs after the array is complete, so the positions are final: AnyKey gets 0, MouseX
            // 1, and SpaceBar 13.
            for (int32 Index = 0; Index < Built.Details.Num(); ++Index)
            {
                // Names must be unique. Add replaces the value of a name already present, so with
                // two rows of one name lookups would find the later one, while GetAllKeys would
                // list both.
                Built.IndexByName.Add(Built.Details[Index].Key.GetFName(), Index);
            }
            return Built;
        }();
        return Table;
    }
} // namespace

// The record belongs to the static table: callers must not free it, and may keep the pointer while
// the program runs.
const FKeyDetails* EKeys::GetKeyDetails(const FKey& Key)
{
    const FKeyTable& Table = GetKeyTable();
    // From name to position, then from position to record: "SpaceBar" finds 13 and returns the
    // address of Details[13].
    const int32* Index = Table.IndexByName.Find(Key.GetFName());
    return Index != nullptr ? &Table.Details[*Index] : nullptr;
}

// Replaces what OutKeys held. The list runs from AnyKey to Gamepad_RightThumbstick and includes
// the axes, so a caller that wants only buttons has to filter it.
void EKeys::GetAllKeys(TArray<FKey>& OutKeys)
{
    OutKeys.Reset();
    for (const FKeyDetails& Details : GetKeyTable().Details)
    {
        OutKeys.Add(Details.Key);
    }
}
