#pragma once

// A bool that threads share without a lock. Every read and write is sequentially consistent, so a flag set
// before a hand-over (a queue append, an event) is seen by the thread that receives it.

#include "CoreTypes.h"

#include <atomic>

class FThreadSafeBool
{
public:
    FThreadSafeBool(bool bValue = false) : Value(bValue) {}

    FThreadSafeBool(const FThreadSafeBool&) = delete;
    FThreadSafeBool& operator=(const FThreadSafeBool&) = delete;

    operator bool() const { return Value.load(); }

    FThreadSafeBool& operator=(bool bNewValue)
    {
        Value.store(bNewValue);
        return *this;
    }

    // Sets the new value and gives the one it replaced.
    bool AtomicSet(bool bNewValue) { return Value.exchange(bNewValue); }

private:
    std::atomic<bool> Value;
};
