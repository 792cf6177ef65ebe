#pragma once

// Work that runs on a thread of its own. FRunnableThread calls Init, then Run when Init succeeded, then Exit,
// all on the new thread.

#include "CoreTypes.h"

class FSingleThreadRunnable;

class CORE_API FRunnable
{
public:
    virtual bool Init() { return true; }
    virtual uint32 Run() = 0;
    // Asks Run to end soon; called from another thread, for example by FRunnableThread::Kill.
    virtual void Stop() {}
    virtual void Exit() {}
    // The host always has real threads, so nothing ever ticks a runnable on the caller's thread.
    virtual FSingleThreadRunnable* GetSingleThreadInterface() { return nullptr; }
    virtual ~FRunnable() = default;
};
