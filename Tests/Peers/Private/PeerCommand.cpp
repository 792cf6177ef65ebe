/*
 * Runs a short-lived program to its end, feeding it a little input and collecting what it prints.
 * The argument array is built before the fork and borrows its strings from the caller's vector.
 * The parent then writes the input, closes that end, reads until the output ends and only then
 * waits for the exit status.
 */
#include "PeerCommand.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool TestPeers::MakeExecArguments(const std::vector<std::string>& Arguments, std::vector<char*>& OutArgv,
                                  std::string& OutError)
{
    if (Arguments.empty() || access(Arguments[0].c_str(), X_OK) != 0)
    {
        OutError = "cannot run '" + (Arguments.empty() ? std::string() : Arguments[0]) + "'";
        return false;
    }
    OutArgv.clear();
    for (const std::string& Argument : Arguments)
    {
        // The pointers lead into Arguments, which must therefore outlive OutArgv and stay
        // unchanged until exec.
        OutArgv.push_back(const_cast<char*>(Argument.c_str()));
    }
    OutArgv.push_back(nullptr);
    return true;
}

bool TestPeers::RunForOutput(const std::vector<std::string>& Arguments, std::string& OutOutput, std::string& OutError,
                             const std::string& Input)
{
    OutOutput.clear();
    std::vector<char*> Argv;
    if (!MakeExecArguments(Arguments, Argv, OutError))
    {
        return false;
    }
    int In[2] = {-1, -1};
    int Out[2] = {-1, -1};
    // Close-on-exec keeps the pipes out of other programs started meanwhile. The copies that dup2
    // makes as 0 and 1 lack that flag, so they survive the exec.
    if (pipe2(In, O_CLOEXEC) != 0 || pipe2(Out, O_CLOEXEC) != 0)
    {
        OutError = std::string("pipe failed: ") + std::strerror(errno);
        return false;
    }
    const pid_t Child = fork();
    if (Child == 0)
    {
        dup2(In[0], 0);
        dup2(Out[1], 1);
        execv(Argv[0], Argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, and 127 shows up as a failure below.
        _exit(127);
    }
    // The parent gives up the child's ends. If it kept Out[1] open, the read loop below would
    // never see the end of the output.
    close(In[0]);
    close(Out[1]);
    // The inputs here are a line or two, well within a pipe's buffer.
    const bool bWritten = write(In[1], Input.data(), Input.size()) == ssize_t(Input.size());
    // Closing the write end gives the program its end of input.
    close(In[1]);
    char Chunk[512];
    ssize_t Read;
    while ((Read = read(Out[0], Chunk, sizeof(Chunk))) > 0 || (Read < 0 && errno == EINTR))
    {
        OutOutput.append(Chunk, size_t(Read > 0 ? Read : 0));
    }
    close(Out[0]);
    int Status = 0;
    if (Child < 0 || waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0 ||
        !bWritten)
    {
        OutError = "'" + Arguments[0] + "' failed";
        return false;
    }
    // Strips every trailing line break, not just one: "hash\r\n" becomes "hash".
    while (!OutOutput.empty() && (OutOutput.back() == '\n' || OutOutput.back() == '\r'))
    {
        OutOutput.pop_back();
    }
    return true;
}
