#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

// Names one timer of a timer manager. Handle values are unique in the process, so a handle never names a
// timer of another world or a later timer that took the place of a cleared one.
struct FTimerHandle
{
    bool IsValid() const
    {
        return Handle != 0;
    }

    void Invalidate()
    {
        Handle = 0;
    }

    bool operator==(const FTimerHandle& Other) const
    {
        return Handle == Other.Handle;
    }

    bool operator!=(const FTimerHandle& Other) const
    {
        return Handle != Other.Handle;
    }

    friend uint32 GetTypeHash(const FTimerHandle& InHandle)
    {
        return GetTypeHash(InHandle.Handle);
    }

private:
    friend class FTimerManager;

    uint64 Handle = 0;
};
