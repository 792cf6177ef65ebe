#pragma once

// Runs a helper program of a peer's set-up (a password hasher, a database builder) to its end.

#include <string>
#include <vector>

namespace TestPeers
{
    // The argv of an exec: pointers into Arguments, null-terminated. Built before fork, since between fork and
    // exec only async-signal-safe calls are allowed and the test process has other threads. False with the
    // reason when Arguments[0] is not an executable path.
    bool MakeExecArguments(const std::vector<std::string>& Arguments, std::vector<char*>& OutArgv,
                           std::string& OutError);

    // Arguments[0] is a path. Input goes to its standard input; its standard output, without a trailing line
    // break, is OutOutput. False with the reason unless it ran and exited with 0.
    bool RunForOutput(const std::vector<std::string>& Arguments, std::string& OutOutput, std::string& OutError,
                      const std::string& Input = std::string());
}
