#pragma once

// The two mapping contexts of the build gun that the key-binding script functions edit, and the edits themselves.

#include "CoreMinimal.h"
#include "EnhancedActionKeyMapping.h"

class AKSCharacterPlayer;
class UInputMappingContext;

namespace ArcwrightBindingContexts
{
    // What a script function logs when a link on the way to its context is missing; null logs nothing.
    struct FMissingLinkMessages
    {
        const TCHAR* PlayerCharacter = nullptr;
        const TCHAR* BuildGun = nullptr;
        const TCHAR* BuildState = nullptr;
        const TCHAR* MappingContext = nullptr;
    };

    // The build gun's own context; null, with the message of the first missing link, when there is none.
    UInputMappingContext* FindBuildGunContext(const AKSCharacterPlayer* PlayerCharacter,
                                              const FMissingLinkMessages& Messages);
    // The context of the gun's build state, which only a building state has.
    UInputMappingContext* FindBuildStateContext(const AKSCharacterPlayer* PlayerCharacter,
                                                const FMissingLinkMessages& Messages);

    // Takes out every mapping whose mapping name, or else whose action's name, is in the list, and returns them in
    // the context's order. The players' mappings are rebuilt even when nothing matched. FunctionName leads the
    // count message.
    TArray<FEnhancedActionKeyMapping> RemoveNamedMappings(UInputMappingContext& Context, const TArray<FName>& Names,
                                                          const TCHAR* FunctionName);
    // Appends the mappings in their order, rebuilds the players' mappings and empties the array.
    void RestoreMappings(UInputMappingContext& Context, TArray<FEnhancedActionKeyMapping>& RemovedBindings,
                         const TCHAR* FunctionName);

    // A header naming the context, then one line a mapping.
    void LogMappings(const TCHAR* ContextLabel, const UInputMappingContext& Context);
}
