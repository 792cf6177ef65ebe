/*
 * Answers questions about a key from its record in the key table, looked up by name on each call,
 * since the key itself holds nothing but the name. A name without a record gives null, which reads
 * as not valid and of no kind.
 */
#include "InputCoreTypes.h"

bool FKey::IsValid() const
{
    return GetDetails() != nullptr;
}

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
    const FKeyDetails* Details = GetDetails();
    if (Details == nullptr)
    {
        return FText::FromName(KeyName);
    }
    // LeftShift gives "Shift" here; a key with no short text falls through to the long one.
    if (!bLongDisplayName && !Details->ShortDisplayName.IsEmpty())
    {
        return Details->ShortDisplayName;
    }
    return Details->LongDisplayName;
}

bool FKey::IsModifierKey() const
{
    const FKeyDetails* Details = GetDetails();
    return Details != nullptr && (Details->Flags & FKeyDetails::ModifierKey) != 0;
}

bool FKey::IsGamepadKey() const
{
    const FKeyDetails* Details = GetDetails();
    return Details != nullptr && (Details->Flags & FKeyDetails::GamepadKey) != 0;
}

bool FKey::IsMouseButton() const
{
    const FKeyDetails* Details = GetDetails();
    return Details != nullptr && (Details->Flags & FKeyDetails::MouseButton) != 0;
}

bool FKey::IsAxis1D() const
{
    const FKeyDetails* Details = GetDetails();
    return Details != nullptr && (Details->Flags & FKeyDetails::Axis1D) != 0;
}

const FKeyDetails* FKey::GetDetails() const
{
    return EKeys::GetKeyDetails(*this);
}
