#pragma once

#include "CoreMinimal.h"
#include "ArcwrightEnums.h"

// The mode handler class of each sub-mode, looked up by name among the module's own classes, so the game-instance
// module needs no handler's header.
class FArcwrightModeHandlerClasses
{
public:
    // False for a value outside the enumeration.
    static bool IsKnownSubType(EArcformModeSubType SubType);

    // Null while the module has no such class, or when it does not implement ICurveModeHandler.
    static UClass* Find(EArcformModeSubType SubType);

    // The handler is the Align sub-mode's, or derives from it.
    static bool IsAlignHandler(const UObject* Handler);
};
