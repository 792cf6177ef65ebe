#pragma once

#include "CoreMinimal.h"

// The names content binds to, read back from the object system: empty when the type or function is not there.

// The fields of the struct at StructPath ("/Script/Benchrush.BRX_BenchrushConfigStruct"), in order.
TArray<FString> GetReflectedFieldNames(const TCHAR* StructPath);

// The parameters of a script function of the class at ClassPath, in order.
TArray<FString> GetReflectedParameterNames(const TCHAR* ClassPath, const TCHAR* FunctionName);
