/*
 * Declares the module's shared log category, showing Display and above by default.
 */
#pragma once

#include "CoreMinimal.h"

ARCWRIGHT_API DECLARE_LOG_CATEGORY_EXTERN(LogArcwright, Display, All);
