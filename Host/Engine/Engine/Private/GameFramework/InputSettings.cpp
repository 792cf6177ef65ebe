/*
 * Picks the classes from which input objects are created: the Enhanced Input ones if they can be
 * found and fit, otherwise the engine's base classes.
 */
#include "GameFramework/InputSettings.h"

#include "Components/InputComponent.h"
#include "GameFramework/PlayerInput.h"

namespace
{
    // As the game's project settings have them.
    const TCHAR* const PlayerInputClassPath = TEXT("/Script/EnhancedInput.EnhancedPlayerInput");
    const TCHAR* const InputComponentClassPath = TEXT("/Script/EnhancedInput.EnhancedInputComponent");

    // FindObject searches what is already in memory and loads nothing, so the answer depends on
    // whether the class exists at the time of the call. A class that does not derive from
    // BaseClass is passed over too.
    UClass* FindClassOrBase(const TCHAR* Path, UClass* BaseClass)
    {
        UClass* Found = FindObject<UClass>(nullptr, Path);
        return Found != nullptr && Found->IsChildOf(BaseClass) ? Found : BaseClass;
    }
} // namespace

TSubclassOf<UPlayerInput> UInputSettings::GetDefaultPlayerInputClass()
{
    return FindClassOrBase(PlayerInputClassPath, UPlayerInput::StaticClass());
}

TSubclassOf<UInputComponent> UInputSettings::GetDefaultInputComponentClass()
{
    return FindClassOrBase(InputComponentClassPath, UInputComponent::StaticClass());
}
