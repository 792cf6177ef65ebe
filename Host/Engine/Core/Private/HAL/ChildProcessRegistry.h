#pragma once

// The children that CreateProc started and whose handles are still held. A child whose handle is closed while
// it runs is handed to the one reaper thread of all such children, so no child is ever left a zombie.

#include "CoreTypes.h"

namespace UE::HAL::Private
{
    class FChildProcessRegistry
    {
    public:
        static void Add(int32 ProcessId);

        // Collects the child if it has ended. False for a process that is not a held child.
        static bool Poll(int32 ProcessId, bool& bOutEnded, int32& OutExitCode);
        static void Wait(int32 ProcessId);

        // Lets go of the child: reaped now if it has ended, else by the reaper thread soon after it does.
        static void Release(int32 ProcessId);
    };
}
