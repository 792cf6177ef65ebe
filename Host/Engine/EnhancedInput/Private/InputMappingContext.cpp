/*
 * Edits a context's own mapping list; duplicates are kept when adding.
 */
#include "InputMappingContext.h"

FEnhancedActionKeyMapping& UInputMappingContext::MapKey(const UInputAction* Action, FKey ToKey)
{
    const int32 Index = Mappings.Add(FEnhancedActionKeyMapping(Action, ToKey));
    // The reference points into the array and holds only until the array next changes.
    return Mappings[Index];
}

void UInputMappingContext::UnmapKey(const UInputAction* Action, FKey Key)
{
    Mappings.RemoveAll([Action, &Key](const FEnhancedActionKeyMapping& Mapping) {
        return Mapping.Action == Action && Mapping.Key == Key;
    });
}
