#pragma once

#include "CoreMinimal.h"

// What the test modules and subsystems did, in order ("Instance Arcwright 0", "World Arcwright 2", ...).
CORVANETESTCONTENT_API TArray<FString>& GetTestLifecycleJournal();
