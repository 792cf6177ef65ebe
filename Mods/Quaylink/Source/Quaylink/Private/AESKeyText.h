#pragma once

#include "CoreMinimal.h"
#include "Misc/AES.h"

// A key given as text: exactly 32 UTF-16 code units, each one key byte.
bool IsAESKeyText(const FString& KeyText);
// A character below 128 gives its own code, any other the code of '?'. The text must pass IsAESKeyText.
FAES::FAESKey AESKeyFromText(const FString& KeyText);
