/*
 * Finds the input mapping contexts of the build gun and its build state, and takes chosen key
 * mappings out of a context for a while. Both finders walk from the player character to the gun
 * and stop at the first missing link, logging the caller's message for it. RemoveNamedMappings
 * edits the context in place and returns what it took out. The caller has to keep that array, as
 * RestoreMappings needs it to put the mappings back.
 */
#include "ArcwrightBindingContexts.h"

#include "ArcwrightLog.h"
#include "EnhancedInputLibrary.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Player/KSCharacterPlayer.h"

namespace
{
    // Null when the message is.
    void LogMissingLink(const TCHAR* Message)
    {
        // A caller leaves a message null to have that missing link pass without a log entry.
        if (Message != nullptr)
        {
            ARCWRIGHT_LOG(Error, "%s", Message);
        }
    }

    const AKSBuildGun* FindBuildGun(const AKSCharacterPlayer* PlayerCharacter,
                                    const ArcwrightBindingContexts::FMissingLinkMessages& Messages)
    {
        if (PlayerCharacter == nullptr)
        {
            LogMissingLink(Messages.PlayerCharacter);
            return nullptr;
        }
        const AKSBuildGun* const BuildGun = PlayerCharacter->GetBuildGun();
        if (BuildGun == nullptr)
        {
            LogMissingLink(Messages.BuildGun);
        }
        return BuildGun;
    }

    UInputMappingContext* RequireContext(UInputMappingContext* Context,
                                         const ArcwrightBindingContexts::FMissingLinkMessages& Messages)
    {
        if (Context == nullptr)
        {
            LogMissingLink(Messages.MappingContext);
        }
        return Context;
    }

    // An unset entry of the list (None) names no mapping: it would otherwise take every mapping without a name.
    bool IsNamedIn(FName Name, const TArray<FName>& Names)
    {
        return !Name.IsNone() && Names.Contains(Name);
    }

    // A mapping matches by its mapping name or by the name of its action, so the list may mix both
    // kinds. A mapping without an action gives NAME_None, which the overload above rejects.
    bool IsNamedIn(const FEnhancedActionKeyMapping& Mapping, const TArray<FName>& Names)
    {
        const FName ActionName = Mapping.Action != nullptr ? Mapping.Action->GetFName() : NAME_None;
        return IsNamedIn(UEnhancedInputLibrary::GetMappingName(Mapping), Names) || IsNamedIn(ActionName, Names);
    }
}

UInputMappingContext* ArcwrightBindingContexts::FindBuildGunContext(const AKSCharacterPlayer* PlayerCharacter,
                                                                    const FMissingLinkMessages& Messages)
{
    const AKSBuildGun* const BuildGun = FindBuildGun(PlayerCharacter, Messages);
    return BuildGun != nullptr ? RequireContext(BuildGun->MappingContext, Messages) : nullptr;
}

UInputMappingContext* ArcwrightBindingContexts::FindBuildStateContext(const AKSCharacterPlayer* PlayerCharacter,
                                                                      const FMissingLinkMessages& Messages)
{
    const AKSBuildGun* const BuildGun = FindBuildGun(PlayerCharacter, Messages);
    if (BuildGun == nullptr)
    {
        return nullptr;
    }
    // The cast also gives null when the gun's build state is of another class, so that case is
    // reported with the same message as a missing state.
    const UKSBuildGunStateBuild* const BuildState = Cast<UKSBuildGunStateBuild>(BuildGun->GetBuildState());
    if (BuildState == nullptr)
    {
        LogMissingLink(Messages.BuildState);
        return nullptr;
    }
    return RequireContext(BuildState->MappingContext, Messages);
}

TArray<FEnhancedActionKeyMapping> ArcwrightBindingContexts::RemoveNamedMappings(UInputMappingContext& Context,
                                                                                const TArray<FName>& Names,
                                                                                const TCHAR* FunctionName)
{
    // The removed ones keep the context's order, so that a restore does not turn them around: the first mapping
    // of an action is the key shown for it.
    TArray<FEnhancedActionKeyMapping> Kept;
    // Each mapping goes into exactly one of the two arrays, so together they hold the whole
    // context. With no match, Removed is empty and the context keeps its content.
    TArray<FEnhancedActionKeyMapping> Removed;
    for (const FEnhancedActionKeyMapping& Mapping : Context.Mappings)
    {
        (IsNamedIn(Mapping, Names) ? Removed : Kept).Add(Mapping);
    }
    Context.Mappings = MoveTemp(Kept);
    // The input system works from mappings it has already built, so editing the context alone
    // would not change the active keys. The rebuild comes after the assignment to pick up the
    // shortened list, and true asks for it at once rather than later.
    UEnhancedInputLibrary::RequestRebuildControlMappingsUsingContext(&Context, true);
    ARCWRIGHT_LOG(Error, "%s: Removed %d mapping(s).", FunctionName, Removed.Num());
    return Removed;
}

void ArcwrightBindingContexts::RestoreMappings(UInputMappingContext& Context,
                                               TArray<FEnhancedActionKeyMapping>& RemovedBindings,
                                               const TCHAR* FunctionName)
{
    // The mappings return at the end, not at their former places: A, B, C without B is A, C, and
    // becomes A, C, B. Among themselves they keep their order.
    Context.Mappings.Append(RemovedBindings);
    UEnhancedInputLibrary::RequestRebuildControlMappingsUsingContext(&Context, true);
    ARCWRIGHT_LOG(Error, "%s: Restored %d mapping(s).", FunctionName, RemovedBindings.Num());
    // Emptied so that a second call adds nothing and cannot put the same mappings in twice. The
    // log line above needs the count, so this comes last.
    RemovedBindings.Empty();
}

void ArcwrightBindingContexts::LogMappings(const TCHAR* ContextLabel, const UInputMappingContext& Context)
{
    ARCWRIGHT_LOG(Error, "=== %s Context: [%s] ===", ContextLabel, *Context.GetName());
    for (const FEnhancedActionKeyMapping& Mapping : Context.Mappings)
    {
        // A mapping may have no action set, and is then listed as None instead of being skipped.
        const FString ActionName = Mapping.Action != nullptr ? Mapping.Action->GetName() : FString(TEXT("None"));
        ARCWRIGHT_LOG(Error, "Binding: Action=[%s] MappingName=[%s] Key=[%s]", *ActionName,
                      *UEnhancedInputLibrary::GetMappingName(Mapping).ToString(), *Mapping.Key.ToString());
    }
}
