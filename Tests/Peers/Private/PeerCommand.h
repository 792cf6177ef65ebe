#pragma once

// Runs a helper program of a peer's set-up (a password hasher, a database builder) to its end.

#include <string>
#include <vector>

namespace TestPeers
{
    // Arguments[0] is a path. Input goes to its standard input; its standard output, without a trailing line
    // break, is OutOutput. False with the reason unless it ran and exited with 0.
    bool RunForOutput(const std::vector<std::string>& Arguments, std::string& OutOutput, std::string& OutError,
                      const std::string& Input = std::string());
}
