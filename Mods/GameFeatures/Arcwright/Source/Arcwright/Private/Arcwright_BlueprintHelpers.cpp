/*
 * Gives Blueprints two kinds of help with input: texts that name the keys of an action, and the
 * removal and return of the build gun's key mappings. The text functions build on each other, from
 * the name of one key to a combination to a pair of combinations. The binding functions look up a
 * mapping context, of the gun or of its build state, and leave the work on it to
 * ArcwrightBindingContexts. Removal and restoring go in pairs: the list that a Remove function
 * returns is what the Restore function for the same context takes back, so the caller has to keep
 * it in between.
 */
#include "Arcwright_BlueprintHelpers.h"

#include "ArcwrightBindingContexts.h"
#include "ArcwrightLog.h"
#include "EnhancedInputSubsystems.h"
#include "EnhancedPlayerInput.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Player/KSCharacterPlayer.h"

using ArcwrightBindingContexts::FMissingLinkMessages;

FText UArcwright_BlueprintHelpers::GetPreferredKeyDisplayName(const FKey& Key)
{
    // Built once, on the first call. Both scroll directions share one text and both shift keys
    // another, so a hint does not tell them apart.
    static const TMap<FName, FText> Aliases = {
        {FName(TEXT("MouseScrollUp")), FText::FromString(TEXT("Scroll"))},
        {FName(TEXT("MouseScrollDown")), FText::FromString(TEXT("Scroll"))},
        {FName(TEXT("RightShift")), FText::FromString(TEXT("Shift"))},
        {FName(TEXT("LeftShift")), FText::FromString(TEXT("Shift"))},
    };
    const FText* const Alias = Aliases.Find(Key.GetFName());
    // Keys without an alias use the engine's long display name.
    return Alias != nullptr ? *Alias : Key.GetDisplayName(true);
}

// Puts the modifiers before the primary key in the order given. With LeftShift as modifier,
// MouseScrollUp as primary key and " + " as delimiter, the text grows from "Shift" to "Shift + "
// to "Shift + Scroll"; without modifiers it is just "Scroll".
FText UArcwright_BlueprintHelpers::FormatMappingOutput(const FKey& PrimaryKey, const TArray<FKey>& ModifierKeys,
                                                       const FString& Delimiter)
{
    FString Text;
    for (const FKey& Modifier : ModifierKeys)
    {
        const FText Name = GetPreferredKeyDisplayName(Modifier);
        // A nameless modifier leaves no doubled delimiter behind.
        if (Name.IsEmpty())
        {
            continue;
        }
        // Asks whether there is text so far, not whether this is the first modifier, because
        // earlier ones may have been skipped.
        if (!Text.IsEmpty())
        {
            Text += Delimiter;
        }
        Text += Name.ToString();
    }
    if (!Text.IsEmpty())
    {
        Text += Delimiter;
    }
    Text += GetPreferredKeyDisplayName(PrimaryKey).ToString();
    return FText::FromString(MoveTemp(Text));
}

// Formats each action by itself and joins the two. With "+" inside and " / " between, LeftShift
// with MouseScrollUp and then a plain R give "Shift+Scroll / R".
FText UArcwright_BlueprintHelpers::FormatMappingOutputForTwoActions(const FKey& PrimaryKey1,
                                                                    const TArray<FKey>& ModifierKeys1,
                                                                    const FKey& PrimaryKey2,
                                                                    const TArray<FKey>& ModifierKeys2,
                                                                    const FString& IntraDelimiter,
                                                                    const FString& InterDelimiter)
{
    return FText::FromString(FormatMappingOutput(PrimaryKey1, ModifierKeys1, IntraDelimiter).ToString() +
                             InterDelimiter +
                             FormatMappingOutput(PrimaryKey2, ModifierKeys2, IntraDelimiter).ToString());
}

// Reads the mappings that are applied to the player at this moment, not those of an asset, so an
// action whose context is not active has no key here and is logged as an error. The text is the
// key's own display name, without the aliases above and without modifiers.
FText UArcwright_BlueprintHelpers::GetBoundKeyForAction(UEnhancedInputLocalPlayerSubsystem* InputSubsystem,
                                                        const UInputAction* InputAction)
{
    // Missing arguments give an empty text without a log entry, unlike the failures further down.
    if (InputSubsystem == nullptr || InputAction == nullptr)
    {
        return FText::GetEmpty();
    }
    const UEnhancedPlayerInput* const PlayerInput = InputSubsystem->GetPlayerInput();
    if (PlayerInput == nullptr)
    {
        ARCWRIGHT_LOG(Error, "PlayerInput is null");
        return FText::GetEmpty();
    }
    for (const FEnhancedActionKeyMapping& Mapping : PlayerInput->GetEnhancedActionMappings())
    {
        if (Mapping.Action == InputAction)
        {
            // The first match wins; further keys bound to the same action are not reported.
            return Mapping.Key.GetDisplayName(true);
        }
    }
    ARCWRIGHT_LOG(Error, "No key found for action: %s", *InputAction->GetName());
    return FText::GetEmpty();
}

// Logs the gun's own context first and then that of its build state. Either may be missing and is
// then passed over, while the closing line is logged whenever there is a gun.
void UArcwright_BlueprintHelpers::LogAllBuildGunBindings(AKSCharacterPlayer* PlayerCharacter)
{
    const AKSBuildGun* const BuildGun = PlayerCharacter != nullptr ? PlayerCharacter->GetBuildGun() : nullptr;
    if (BuildGun == nullptr)
    {
        return;
    }
    if (BuildGun->MappingContext != nullptr)
    {
        ArcwrightBindingContexts::LogMappings(TEXT("BuildGun"), *BuildGun->MappingContext);
    }
    // The cast also gives null when the gun's state is of another class.
    const UKSBuildGunStateBuild* const BuildState = Cast<UKSBuildGunStateBuild>(BuildGun->GetBuildState());
    if (BuildState != nullptr && BuildState->MappingContext != nullptr)
    {
        ArcwrightBindingContexts::LogMappings(TEXT("BuildGunState"), *BuildState->MappingContext);
    }
    ARCWRIGHT_LOG(Error, "FINISHED LOGGING BINDINGS");
}

// Works on the gun's own context. When that cannot be reached the result is empty, and handing an
// empty list to RestoreBaseBindings does nothing, so a caller need not tell the cases apart.
TArray<FEnhancedActionKeyMapping> UArcwright_BlueprintHelpers::RemoveBaseBindings(
    AKSCharacterPlayer* PlayerCharacter, const TArray<FName>& MappingNamesToRemove)
{
    FMissingLinkMessages Messages;
    Messages.PlayerCharacter = TEXT("PlayerCharacter is null.");
    Messages.BuildGun = TEXT("BuildGun is null.");
    Messages.MappingContext = TEXT("RemoveBaseBindings: MappingContext is null.");
    UInputMappingContext* const Context = ArcwrightBindingContexts::FindBuildGunContext(PlayerCharacter, Messages);
    if (Context == nullptr)
    {
        return {};
    }
    // The context is passed by reference, so the change is made to the object that the gun uses,
    // not to a copy.
    return ArcwrightBindingContexts::RemoveNamedMappings(*Context, MappingNamesToRemove, TEXT("RemoveBaseBindings"));
}

// The counterpart of RemoveBaseBindings for the context of the build state. Its result belongs to
// RestoreStateMappingBindings; given to RestoreBaseBindings, the mappings would go to the gun's
// context instead.
TArray<FEnhancedActionKeyMapping> UArcwright_BlueprintHelpers::RemoveStateMappingBindings(
    AKSCharacterPlayer* PlayerCharacter, const TArray<FName>& MappingNamesToRemove)
{
    // The text for PlayerCharacter keeps its default here; the other three binding functions set
    // one.
    FMissingLinkMessages Messages;
    Messages.BuildGun = TEXT("RemoveStateMappingBindings: BuildGun is null.");
    Messages.BuildState = TEXT("RemoveStateMappingBindings: BuildState is null.");
    Messages.MappingContext = TEXT("RemoveStateMappingBindings: MappingContext is null.");
    UInputMappingContext* const Context = ArcwrightBindingContexts::FindBuildStateContext(PlayerCharacter, Messages);
    if (Context == nullptr)
    {
        return {};
    }
    return ArcwrightBindingContexts::RemoveNamedMappings(*Context, MappingNamesToRemove,
                                                         TEXT("RemoveStateMappingBindings"));
}

void UArcwright_BlueprintHelpers::RestoreBaseBindings(AKSCharacterPlayer* PlayerCharacter,
                                                      TArray<FEnhancedActionKeyMapping>& RemovedBindings)
{
    // Comes before the lookup, so a call with nothing to restore logs no message about a missing
    // character, gun or context.
    if (RemovedBindings.IsEmpty())
    {
        return;
    }
    FMissingLinkMessages Messages;
    Messages.PlayerCharacter = TEXT("PlayerCharacter is null.");
    Messages.BuildGun = TEXT("BuildGun is null.");
    Messages.MappingContext = TEXT("RestoreBaseBindings: MappingContext is null.");
    // If the context is not found, the list is left as it is and the caller can try again with it
    // later.
    if (UInputMappingContext* const Context = ArcwrightBindingContexts::FindBuildGunContext(PlayerCharacter, Messages))
    {
        ArcwrightBindingContexts::RestoreMappings(*Context, RemovedBindings, TEXT("RestoreBaseBindings"));
    }
}

// Takes the list from RemoveStateMappingBindings and looks the context up afresh, so the build
// state has to be reachable again at the time of this call.
void UArcwright_BlueprintHelpers::RestoreStateMappingBindings(AKSCharacterPlayer* PlayerCharacter,
                                                              TArray<FEnhancedActionKeyMapping>& RemovedBindings)
{
    if (RemovedBindings.IsEmpty())
    {
        return;
    }
    FMissingLinkMessages Messages;
    Messages.PlayerCharacter = TEXT("RestoreStateMappingBindings: PlayerCharacter is null.");
    Messages.BuildGun = TEXT("RestoreStateMappingBindings: BuildGun is null.");
    Messages.BuildState = TEXT("RestoreStateMappingBindings: BuildState is null.");
    Messages.MappingContext = TEXT("RestoreStateMappingBindings: MappingContext is null.");
    if (UInputMappingContext* const Context =
            ArcwrightBindingContexts::FindBuildStateContext(PlayerCharacter, Messages))
    {
        ArcwrightBindingContexts::RestoreMappings(*Context, RemovedBindings, TEXT("RestoreStateMappingBindings"));
    }
}
