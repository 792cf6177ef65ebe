/*
 * Keeps the exit state of child processes by id, so that the one waitpid that reaps a child is
 * remembered for later questions. Poll and Release reap without blocking under Mutex, while Wait
 * blocks outside it and looks the child up again afterwards. Add must come first: the other calls
 * do nothing for an id that is not in the map.
 */
#include "ChildProcessRegistry.h"

#include <sys/wait.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace UE::HAL::Private
{
    namespace
    {
        struct FChildState
        {
            bool bEnded = false;
            // Holds a real code only once bEnded is true; until then Poll hands out this 0.
            int32 ExitCode = 0;
        };

        std::mutex Mutex;
        std::unordered_map<int32, FChildState> Children;

        // A child that exits with 3 gives 3; one ended by SIGKILL, signal 9, gives 128 + 9 = 137.
        int32 ExitCodeOf(int Status)
        {
            if (WIFEXITED(Status))
            {
                return WEXITSTATUS(Status);
            }
            // As a shell reports a child ended by a signal.
            return WIFSIGNALED(Status) ? 128 + WTERMSIG(Status) : -1;
        }

        // Mutex held. Options WNOHANG polls, 0 blocks.
        void Collect(int32 ProcessId, FChildState& State, int Options)
        {
            // A reaped id may be given to a new process, so it must not be waited for again; the
            // stored result stands.
            if (State.bEnded)
            {
                return;
            }
            int Status = 0;
            pid_t Reaped;
            while ((Reaped = waitpid(ProcessId, &Status, Options)) < 0 && errno == EINTR)
            {
            }
            // With WNOHANG a child that still runs makes waitpid return 0, which fits neither
            // branch and leaves State as it was.
            if (Reaped == ProcessId)
            {
                State.bEnded = true;
                State.ExitCode = ExitCodeOf(Status);
            }
            else if (Reaped < 0)
            {
                // Reaped by someone else: it has ended, with an unknown code.
                State.bEnded = true;
                State.ExitCode = -1;
            }
        }
    }

    void FChildProcessRegistry::Add(int32 ProcessId)
    {
        std::lock_guard Lock(Mutex);
        Children[ProcessId] = FChildState();
    }

    bool FChildProcessRegistry::Poll(int32 ProcessId, bool& bOutEnded, int32& OutExitCode)
    {
        std::lock_guard Lock(Mutex);
        const auto Found = Children.find(ProcessId);
        if (Found == Children.end())
        {
            return false;
        }
        Collect(ProcessId, Found->second, WNOHANG);
        bOutEnded = Found->second.bEnded;
        OutExitCode = Found->second.ExitCode;
        return true;
    }

    void FChildProcessRegistry::Wait(int32 ProcessId)
    {
        {
            std::lock_guard Lock(Mutex);
            const auto Found = Children.find(ProcessId);
            if (Found == Children.end() || Found->second.bEnded)
            {
                return;
            }
        }
        // Blocks outside the lock so other children can be asked about meanwhile.
        int Status = 0;
        pid_t Reaped;
        while ((Reaped = waitpid(ProcessId, &Status, 0)) < 0 && errno == EINTR)
        {
        }
        std::lock_guard Lock(Mutex);
        const auto Found = Children.find(ProcessId);
        // While the lock was free, Poll may have reaped the child or Release erased it. A code
        // already stored must not be overwritten with the -1 of a waitpid that came too late.
        if (Found != Children.end() && !Found->second.bEnded)
        {
            Found->second.bEnded = true;
            Found->second.ExitCode = Reaped == ProcessId ? ExitCodeOf(Status) : -1;
        }
    }

    void FChildProcessRegistry::Release(int32 ProcessId)
    {
        std::lock_guard Lock(Mutex);
        const auto Found = Children.find(ProcessId);
        if (Found == Children.end())
        {
            return;
        }
        Collect(ProcessId, Found->second, WNOHANG);
        const bool bEnded = Found->second.bEnded;
        Children.erase(Found);
        if (!bEnded)
        {
            // The thread copies the id and touches neither Children nor Mutex, so it can outlive
            // the erased entry.
            std::thread([ProcessId]() {
                while (waitpid(ProcessId, nullptr, 0) < 0 && errno == EINTR)
                {
                }
            }).detach();
        }
    }
}
