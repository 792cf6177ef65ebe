#pragma once

#include "CoreMinimal.h"

// A local path of a script: taken as it is when absolute, else after the project directory (which ends with a
// separator), and made full either way.
FString QuaylinkLocalPath(bool bAbsolute, const FString& Path);
