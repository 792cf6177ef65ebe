#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericWindow.h"
#include "Templates/SharedPointer.h"

// A top-level Slate window and the native window it is drawn in.
class SLATECORE_API SWindow
{
public:
    SWindow() = default;
    explicit SWindow(TSharedPtr<FGenericWindow> InNativeWindow) : NativeWindow(MoveTemp(InNativeWindow)) {}

    // Null until the window is shown on the desktop.
    TSharedPtr<FGenericWindow> GetNativeWindow() const
    {
        return NativeWindow;
    }

    // Host API.
    void SetNativeWindow(TSharedPtr<FGenericWindow> InNativeWindow)
    {
        NativeWindow = MoveTemp(InNativeWindow);
    }

private:
    TSharedPtr<FGenericWindow> NativeWindow;
};
