#pragma once

#include "CoreTypes.h"

// A window of the operating system. The stand-in shows nothing: it carries the handle that native dialogs take
// as their owner.
class SLATECORE_API FGenericWindow
{
public:
    explicit FGenericWindow(void* InOSWindowHandle = nullptr) : OSWindowHandle(InOSWindowHandle) {}
    virtual ~FGenericWindow() = default;

    virtual void* GetOSWindowHandle() const
    {
        return OSWindowHandle;
    }

private:
    void* OSWindowHandle;
};
