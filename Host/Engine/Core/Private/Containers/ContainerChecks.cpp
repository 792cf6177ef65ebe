/*
 * Ends the process when a container's precondition is broken: each handler prints the offending
 * values to stderr and then aborts, so control does not go back to the caller.
 */
#include "Containers/ContainerChecks.h"

#include <cstdio>
#include <cstdlib>

namespace
{
    [[noreturn]] void Abort()
    {
        // std::abort is not required to flush open streams.
        std::fflush(stderr);
        std::abort();
    }
}

namespace UE::Core::Private
{
    void OnInvalidArrayIndex(int32 Index, int32 Num)
    {
        std::fprintf(stderr, "Array index out of bounds: %d from an array of size %d\n", Index, Num);
        Abort();
    }

    void OnInvalidArrayNum(int64 Num)
    {
        std::fprintf(stderr, "Invalid array size: %lld\n", static_cast<long long>(Num));
        Abort();
    }

    void OnOutOfMemory(SIZE_T Bytes)
    {
        std::fprintf(stderr, "Out of memory allocating %zu bytes\n", Bytes);
        Abort();
    }

    void OnMissingMapKey()
    {
        std::fprintf(stderr, "Key not found in map\n");
        Abort();
    }
}
