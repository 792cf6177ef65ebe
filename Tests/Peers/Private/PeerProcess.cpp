/*
 * Starts a long-running server as a child process, reads lines from its output on request, and
 * ends it. Pid is positive while there is a child to watch and goes to -1 once it has been reaped,
 * so it is never signalled after that. IsRunning does the reaping and records the exit status, and
 * Stop relies on it. The child is also set to get SIGTERM if the test process dies first, so that
 * servers are not left behind.
 */
#include "TestPeers/PeerProcess.h"

#include "PeerCommand.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{
    // An empty path stands for /dev/null, so a stream nobody cares about is still open in the
    // child.
    int OpenRedirect(const std::string& Path, int Flags)
    {
        return open(Path.empty() ? "/dev/null" : Path.c_str(), Flags | O_CLOEXEC, 0644);
    }
}

FPeerProcess::~FPeerProcess()
{
    Stop();
}

bool FPeerProcess::Start(const std::vector<std::string>& Arguments, const std::string& StdinFile,
                         const std::string& StdoutFile, const std::string& StderrFile, bool bCaptureStdout,
                         std::string& OutError)
{
    std::vector<char*> Argv;
    if (!TestPeers::MakeExecArguments(Arguments, Argv, OutError))
    {
        return false;
    }
    // Read-write mode lets a FIFO be opened without waiting for a writer, and O_CREAT makes a
    // missing file an empty one.
    const int In = OpenRedirect(StdinFile, O_RDWR | O_CREAT);
    const int Out = OpenRedirect(StdoutFile, O_WRONLY | O_CREAT | O_APPEND);
    // When both streams go to one file, they share one descriptor, which is why it is closed only
    // once below.
    const bool bSharedOutput = StderrFile == StdoutFile && !StdoutFile.empty();
    const int Err = bSharedOutput ? Out : OpenRedirect(StderrFile, O_WRONLY | O_CREAT | O_APPEND);
    int Pipe[2] = {-1, -1};
    if (In < 0 || Out < 0 || Err < 0 || (bCaptureStdout && pipe2(Pipe, O_CLOEXEC) != 0))
    {
        OutError = std::string("cannot prepare the redirections: ") + std::strerror(errno);
        return false;
    }
    // Taken before the fork so that the child can compare it. If the parent died before prctl took
    // effect, no signal would come; the changed parent id reveals that and the child exits.
    const pid_t Parent = getpid();
    Pid = fork();
    if (Pid == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != Parent)
        {
            _exit(127);
        }
        dup2(In, 0);
        dup2(bCaptureStdout ? Pipe[1] : Out, 1);
        dup2(Err, 2);
        // Closes every other inherited descriptor, including those opened elsewhere without
        // close-on-exec. It must follow the dup2 calls, which still need the originals.
        close_range(3, ~0u, 0);
        execv(Argv[0], Argv.data());
        _exit(127);
    }
    close(In);
    close(Out);
    if (Err != Out)
    {
        close(Err);
    }
    if (bCaptureStdout)
    {
        // With the parent's copy of the write end closed, ReadLine sees the end of the output once
        // the server's side is closed.
        close(Pipe[1]);
        StdoutPipe = Pipe[0];
    }
    if (Pid < 0)
    {
        OutError = std::string("fork failed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool FPeerProcess::ReadLine(double TimeoutSeconds, std::string& OutLine)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
    while (StdoutPipe >= 0)
    {
        // Looks in Pending before the clock and the pipe, so lines that arrived together come out
        // one per call. For "a\nb\n" the first call returns "a" and leaves "b\n".
        const size_t Break = Pending.find('\n');
        if (Break != std::string::npos)
        {
            OutLine = Pending.substr(0, Break);
            Pending.erase(0, Break + 1);
            return true;
        }
        const auto Left =
            std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
        if (Left.count() <= 0)
        {
            return false;
        }
        pollfd Poll{StdoutPipe, POLLIN, 0};
        if (poll(&Poll, 1, int(Left.count())) <= 0)
        {
            // A timeout or an interrupted poll goes back to the top, where the deadline decides.
            continue;
        }
        char Chunk[512];
        const ssize_t Read = read(StdoutPipe, Chunk, sizeof(Chunk));
        if (Read <= 0)
        {
            // At the end of the output the pipe is closed, so later calls return false at once.
            // Text without a final line break is not handed out.
            close(StdoutPipe);
            StdoutPipe = -1;
            return false;
        }
        Pending.append(Chunk, size_t(Read));
    }
    return false;
}

bool FPeerProcess::IsRunning()
{
    if (Pid <= 0)
    {
        return false;
    }
    int WaitStatus = 0;
    const pid_t Reaped = waitpid(Pid, &WaitStatus, WNOHANG);
    if (Reaped == 0)
    {
        return true;
    }
    // A signal death is stored as 128 plus its number, as shells do: SIGTERM, 15, gives 143.
    Status = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
    Pid = -1;
    return false;
}

void FPeerProcess::Stop(double GraceSeconds)
{
    if (StdoutPipe >= 0)
    {
        close(StdoutPipe);
        StdoutPipe = -1;
    }
    if (!IsRunning())
    {
        return;
    }
    // SIGTERM lets the server shut down by itself. After GraceSeconds SIGKILL follows, and the
    // blocking waitpid reaps the child so that no zombie remains.
    kill(Pid, SIGTERM);
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(GraceSeconds);
    while (IsRunning())
    {
        if (std::chrono::steady_clock::now() > Deadline)
        {
            kill(Pid, SIGKILL);
            int WaitStatus = 0;
            waitpid(Pid, &WaitStatus, 0);
            Pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
