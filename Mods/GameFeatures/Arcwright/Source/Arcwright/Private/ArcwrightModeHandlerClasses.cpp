/*
 * Leads from a sub-mode to its handler class through a script path. The switch in GetClassPath is
 * the single table behind all three public functions, so a new sub-mode needs a case there or it
 * counts as unknown and has no class.
 */
#include "ArcwrightModeHandlerClasses.h"

#include "CurveModeHandler.h"
#include "UObject/Class.h"

namespace
{
    const TCHAR* GetClassPath(EArcformModeSubType SubType)
    {
        switch (SubType)
        {
        case EArcformModeSubType::Zoop:
            return TEXT("/Script/Arcwright.ZoopModeHandler");
        case EArcformModeSubType::Parallel:
            return TEXT("/Script/Arcwright.ParallelModeHandler");
        case EArcformModeSubType::Align:
            return TEXT("/Script/Arcwright.AlignModeHandler");
        case EArcformModeSubType::Circle:
            return TEXT("/Script/Arcwright.CircleModeHandler");
        }
        // Reached by a value that was cast from outside the enumeration, as it matches no case.
        return nullptr;
    }
}

bool FArcwrightModeHandlerClasses::IsKnownSubType(EArcformModeSubType SubType)
{
    return GetClassPath(SubType) != nullptr;
}

UClass* FArcwrightModeHandlerClasses::Find(EArcformModeSubType SubType)
{
    const TCHAR* const Path = GetClassPath(SubType);
    // FindObject only finds a class that is already in memory and loads nothing.
    UClass* const Class = Path != nullptr ? FindObject<UClass>(nullptr, Path) : nullptr;
    return Class != nullptr && Class->ImplementsInterface(UCurveModeHandler::StaticClass()) ? Class : nullptr;
}

bool FArcwrightModeHandlerClasses::IsAlignHandler(const UObject* Handler)
{
    // When the Align class cannot be found, every handler gets false.
    const UClass* const AlignClass = Find(EArcformModeSubType::Align);
    return Handler != nullptr && AlignClass != nullptr && Handler->IsA(AlignClass);
}
