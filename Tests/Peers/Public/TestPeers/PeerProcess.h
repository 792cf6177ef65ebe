#pragma once

// A server program that a test process starts as its own direct child, and stops with SIGTERM and waitpid, so
// no peer outlives its test or lingers as a zombie. Should the test process die first, the kernel sends the
// child SIGTERM.

#include <string>
#include <sys/types.h>
#include <vector>

class FPeerProcess
{
public:
    FPeerProcess() = default;
    ~FPeerProcess();

    FPeerProcess(const FPeerProcess&) = delete;
    FPeerProcess& operator=(const FPeerProcess&) = delete;

    // Runs Arguments[0] (a path) with the arguments. Standard input, output and error go to the files named (the
    // same file may be named twice; an empty name means /dev/null). With bCaptureStdout, standard output is a
    // pipe instead, read with ReadLine. False with the reason when the program cannot be started.
    bool Start(const std::vector<std::string>& Arguments, const std::string& StdinFile, const std::string& StdoutFile,
               const std::string& StderrFile, bool bCaptureStdout, std::string& OutError);

    // One line of the captured standard output, without its line break; false when none came within the wait
    // or the program closed its output.
    bool ReadLine(double TimeoutSeconds, std::string& OutLine);

    // Reaps the child when it has ended; the exit code is then ExitCode().
    bool IsRunning();
    int ExitCode() const { return Status; }
    pid_t GetPid() const { return Pid; }

    // SIGTERM, then SIGKILL if it has not ended within the grace time; always reaps it.
    void Stop(double GraceSeconds = 5.0);

private:
    pid_t Pid = -1;
    int Status = -1;
    int StdoutPipe = -1;
    std::string Pending;
};
