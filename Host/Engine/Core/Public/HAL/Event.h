#pragma once

// A synchronisation event. Trigger wakes a waiter; an auto-reset event wakes one waiter and stays signalled until
// one has woken, so a Trigger that comes before the Wait is never lost. A manual-reset event stays signalled for
// every waiter until Reset.

#include "CoreTypes.h"

#include <condition_variable>
#include <mutex>

struct FTimespan;

enum class EEventMode
{
    AutoReset,
    ManualReset
};

class CORE_API FEvent
{
public:
    explicit FEvent(EEventMode InMode = EEventMode::AutoReset);

    FEvent(const FEvent&) = delete;
    FEvent& operator=(const FEvent&) = delete;

    void Trigger();
    void Reset();

    // True when the event was signalled within the wait (in milliseconds; MAX_uint32 waits for ever).
    bool Wait(uint32 WaitTime, bool bIgnoreThreadIdleStats = false);
    bool Wait(const FTimespan& WaitTime, bool bIgnoreThreadIdleStats = false);
    bool Wait() { return Wait(0xffffffffu); }

    bool IsManualReset() const { return Mode == EEventMode::ManualReset; }

private:
    const EEventMode Mode;
    std::mutex Mutex;
    std::condition_variable Signalled;
    bool bTriggered = false;
};

// An event owned by its holder, as the engine's pooled events are used.
class FEventRef
{
public:
    explicit FEventRef(EEventMode Mode = EEventMode::AutoReset) : Event(Mode) {}

    FEventRef(const FEventRef&) = delete;
    FEventRef& operator=(const FEventRef&) = delete;

    FEvent* operator->() { return &Event; }
    FEvent& operator*() { return Event; }
    FEvent* Get() { return &Event; }

private:
    FEvent Event;
};
