/*
 * Starts a program with fork and execve, and collects the output of a child through pipes.
 * SpawnProcess prepares the arguments, forks, and waits on an error pipe until the child has
 * either become the new program or reported why it could not. RunChild does the child's side and
 * never returns. ReadPipesToEnd is a separate step that drains both outputs and closes them.
 */
#include "ProcessSpawner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace UE::HAL::Private
{
    namespace
    {
        // Only async-signal-safe calls between fork and exec: the parent may have other threads.
        [[noreturn]] void RunChild(const FSpawnRequest& Request, char* const* Argv, int ErrorFd)
        {
            if (Request.bNewSession)
            {
                setsid();
            }
            if (Request.NiceIncrement != 0)
            {
                setpriority(PRIO_PROCESS, 0, getpriority(PRIO_PROCESS, 0) + Request.NiceIncrement);
            }
            if (Request.bNullStdIn)
            {
                const int Null = open("/dev/null", O_RDONLY);
                if (Null >= 0)
                {
                    dup2(Null, STDIN_FILENO);
                }
            }
            if (Request.StdOutFd >= 0)
            {
                dup2(Request.StdOutFd, STDOUT_FILENO);
            }
            if (Request.StdErrFd >= 0)
            {
                dup2(Request.StdErrFd, STDERR_FILENO);
            }
            int Error = 0;
            if (!Request.WorkingDirectory.empty() && chdir(Request.WorkingDirectory.c_str()) != 0)
            {
                Error = errno;
            }
            else
            {
                // The program sees none of the caller's other descriptors (sockets, test peers' pipes).
                if (ErrorFd > STDERR_FILENO + 1)
                {
                    // Together the two calls close everything above standard error except ErrorFd.
                    // With ErrorFd 7 they close 3 to 6 and then 8 upwards. With ErrorFd 3 there is
                    // no lower range to close.
                    syscall(SYS_close_range, STDERR_FILENO + 1, ErrorFd - 1, 0);
                }
                syscall(SYS_close_range, ErrorFd + 1, ~0u, 0);
                execve(Request.ProgramPath.c_str(), Argv, environ);
                Error = errno;
            }
            while (write(ErrorFd, &Error, sizeof(Error)) < 0 && errno == EINTR)
            {
            }
            // _exit skips the exit handlers and stream buffers inherited from the parent, which
            // exit would run and flush a second time.
            _exit(127);
        }
    }

    int32 SpawnProcess(const FSpawnRequest& Request)
    {
        // Built before the fork, since allocating memory in the child is not async-signal-safe.
        // The pointers borrow the strings in Request, and its first argument becomes argv[0].
        std::vector<char*> Argv;
        Argv.reserve(Request.Arguments.size() + 1);
        for (const std::string& Argument : Request.Arguments)
        {
            Argv.push_back(const_cast<char*>(Argument.c_str()));
        }
        Argv.push_back(nullptr);

        // The child reports a failed exec through this pipe; a successful exec closes it empty.
        int ErrorPipe[2];
        if (pipe2(ErrorPipe, O_CLOEXEC) != 0)
        {
            return 0;
        }
        const pid_t Child = fork();
        if (Child == 0)
        {
            RunChild(Request, Argv.data(), ErrorPipe[1]);
        }
        // The parent's copy must go, or the read below would never see the end of the pipe.
        close(ErrorPipe[1]);
        for (const int Fd : {Request.StdOutFd, Request.StdErrFd})
        {
            if (Fd >= 0)
            {
                close(Fd);
            }
        }
        if (Child < 0)
        {
            close(ErrorPipe[0]);
            return 0;
        }
        int ChildError = 0;
        ssize_t Read;
        // Blocks until the exec succeeds, which gives 0 bytes, or an error number arrives.
        while ((Read = read(ErrorPipe[0], &ChildError, sizeof(ChildError))) < 0 && errno == EINTR)
        {
        }
        close(ErrorPipe[0]);
        if (Read > 0)
        {
            // Collects the exit status of the failed child, which would otherwise stay as a
            // zombie.
            while (waitpid(Child, nullptr, 0) < 0 && errno == EINTR)
            {
            }
            return 0;
        }
        // The running child has not been waited for; that is left to the caller.
        return int32(Child);
    }

    void ReadPipesToEnd(int StdOutFd, int StdErrFd, std::string& OutStdOut, std::string& OutStdErr)
    {
        // poll skips negative descriptors, so either stream may be absent.
        pollfd Fds[2] = {{StdOutFd, POLLIN, 0}, {StdErrFd, POLLIN, 0}};
        std::string* Targets[2] = {&OutStdOut, &OutStdErr};
        int Open = (StdOutFd >= 0) + (StdErrFd >= 0);
        char Buffer[65536];
        while (Open > 0)
        {
            // Both pipes are watched together. Reading one to its end first could hang once the
            // child blocks on the other, full one.
            if (poll(Fds, 2, -1) < 0)
            {
                if (errno == EINTR)
                {
                    continue;
                }
                break;
            }
            for (int Index = 0; Index < 2; ++Index)
            {
                if (Fds[Index].fd < 0 || Fds[Index].revents == 0)
                {
                    continue;
                }
                // A hang-up also sets revents, so remaining bytes are still read until read
                // returns 0.
                const ssize_t Count = read(Fds[Index].fd, Buffer, sizeof(Buffer));
                if (Count > 0)
                {
                    Targets[Index]->append(Buffer, size_t(Count));
                }
                else if (Count == 0 || errno != EINTR)
                {
                    close(Fds[Index].fd);
                    Fds[Index].fd = -1;
                    --Open;
                }
            }
        }
        for (const pollfd& Fd : Fds)
        {
            if (Fd.fd >= 0)
            {
                close(Fd.fd);
            }
        }
    }
}
