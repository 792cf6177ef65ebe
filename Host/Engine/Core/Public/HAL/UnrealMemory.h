#pragma once

// Raw memory services of the engine's Core. Allocation goes through one place so containers and modules agree
// on who frees what.

#include "CoreTypes.h"

#include <cstring>

struct FMemory
{
    // Alignment 0 means the platform's default for any scalar type.
    static void* Malloc(SIZE_T Count, uint32 Alignment = 0);
    static void* Realloc(void* Original, SIZE_T Count, uint32 Alignment = 0);
    static void Free(void* Original);

    static FORCEINLINE void* Memcpy(void* Dest, const void* Src, SIZE_T Count)
    {
        return Count ? std::memcpy(Dest, Src, Count) : Dest;
    }

    static FORCEINLINE void* Memmove(void* Dest, const void* Src, SIZE_T Count)
    {
        return Count ? std::memmove(Dest, Src, Count) : Dest;
    }

    static FORCEINLINE void* Memset(void* Dest, uint8 Char, SIZE_T Count)
    {
        return Count ? std::memset(Dest, Char, Count) : Dest;
    }

    static FORCEINLINE void* Memzero(void* Dest, SIZE_T Count)
    {
        return Memset(Dest, 0, Count);
    }

    static FORCEINLINE int32 Memcmp(const void* Buf1, const void* Buf2, SIZE_T Count)
    {
        return Count ? std::memcmp(Buf1, Buf2, Count) : 0;
    }

    template <typename T>
    static FORCEINLINE void Memzero(T& Value)
    {
        Memzero(&Value, sizeof(T));
    }

    template <typename T>
    static FORCEINLINE void Memset(T& Value, uint8 Char)
    {
        Memset(&Value, Char, sizeof(T));
    }
};
