#pragma once

// How containers stop on misuse: like the engine's check, the message goes to standard error and the process
// aborts, because carrying on would read or write memory that is not there.

#include "CoreTypes.h"

namespace UE::Core::Private
{
    [[noreturn]] void OnInvalidArrayIndex(int32 Index, int32 Num);
    [[noreturn]] void OnInvalidArrayNum(int64 Num);
    [[noreturn]] void OnOutOfMemory(SIZE_T Bytes);
    [[noreturn]] void OnMissingMapKey();
}
