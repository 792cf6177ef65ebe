#pragma once

#include "Containers/UnrealString.h"

namespace UE::HAL::Private
{
    // '*' matches any run of characters and '?' any one, in any letter case; "*.*" matches every name.
    bool MatchesWildcard(const FString& Name, const FString& Wildcard);
}
