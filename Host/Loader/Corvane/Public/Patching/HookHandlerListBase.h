#pragma once

// What the hook manager needs to own handler lists of any signature and drop them safely.

#include "CoreMinimal.h"

class CORVANE_API FHookHandlerListBase
{
public:
    virtual ~FHookHandlerListBase() = default;

    FHookHandlerListBase(const FHookHandlerListBase&) = delete;
    FHookHandlerListBase& operator=(const FHookHandlerListBase&) = delete;

    // Deletes the list now or, while calls are being dispatched through it, when the outermost one ends.
    static void Drop(FHookHandlerListBase* List);

protected:
    FHookHandlerListBase() = default;

    // Unique within the process and never 0, so that 0 can stand for "no handler".
    static uint64 AllocateHandle();

    bool IsDispatching() const { return DispatchDepth > 0; }

    // A handler was removed while a call was dispatched; DeleteRemovedHandlers runs once no dispatch is left.
    void NoteRemovedWhileDispatching() { bHandlersRemoved = true; }
    virtual void DeleteRemovedHandlers() = 0;

    // Held by every dispatch, nested ones included, for its whole run.
    class FDispatchGuard
    {
    public:
        explicit FDispatchGuard(FHookHandlerListBase& InList) : List(InList) { ++List.DispatchDepth; }
        ~FDispatchGuard()
        {
            if (--List.DispatchDepth == 0 && (List.bDropped || List.bHandlersRemoved))
            {
                List.EndLastDispatch();
            }
        }

        FDispatchGuard(const FDispatchGuard&) = delete;
        FDispatchGuard& operator=(const FDispatchGuard&) = delete;

    private:
        FHookHandlerListBase& List;
    };

private:
    void EndLastDispatch();

    int32 DispatchDepth = 0;
    bool bDropped = false;
    bool bHandlersRemoved = false;
};
