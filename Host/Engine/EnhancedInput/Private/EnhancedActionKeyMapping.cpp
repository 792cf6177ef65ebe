/*
 * Pairs an input action with a key and works out the name the mapping goes by.
 */
#include "EnhancedActionKeyMapping.h"

#include "InputAction.h"
#include "PlayerMappableKeySettings.h"

FEnhancedActionKeyMapping::FEnhancedActionKeyMapping(const UInputAction* InAction, const FKey& InKey)
    : Action(InAction)
    , Key(InKey)
{
}

FName FEnhancedActionKeyMapping::GetMappingName() const
{
    if (PlayerMappableKeySettings != nullptr)
    {
        return PlayerMappableKeySettings->Name;
    }
    // Reached when the mapping has no settings of its own, which otherwise take precedence, even
    // if their name is empty.
    if (Action != nullptr && Action->PlayerMappableKeySettings != nullptr)
    {
        return Action->PlayerMappableKeySettings->Name;
    }
    return NAME_None;
}

bool FEnhancedActionKeyMapping::operator==(const FEnhancedActionKeyMapping& Other) const
{
    // Actions and settings are compared by identity, not by content.
    return Action == Other.Action && Key == Other.Key && PlayerMappableKeySettings == Other.PlayerMappableKeySettings;
}
