#include "Patching/HookHandlerListBase.h"

namespace
{
    // Handles are taken on the game thread only, like every other hook operation.
    uint64 LastHandle = 0;
}

void FHookHandlerListBase::Drop(FHookHandlerListBase* List)
{
    if (List == nullptr)
    {
        return;
    }
    if (List->IsDispatching())
    {
        List->bDropped = true;
        return;
    }
    delete List;
}

uint64 FHookHandlerListBase::AllocateHandle()
{
    return ++LastHandle;
}

void FHookHandlerListBase::EndLastDispatch()
{
    if (bDropped)
    {
        delete this;
        return;
    }
    DeleteRemovedHandlers();
    bHandlersRemoved = false;
}
