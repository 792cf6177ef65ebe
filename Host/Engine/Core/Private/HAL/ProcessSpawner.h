#pragma once

// Starting a program straight from its path and arguments, with no shell in between.

#include "CoreTypes.h"

#include <string>
#include <vector>

namespace UE::HAL::Private
{
    struct FSpawnRequest
    {
        std::string ProgramPath;
        // The program's own argument list, its name first.
        std::vector<std::string> Arguments;
        // Empty: the caller's.
        std::string WorkingDirectory;
        bool bNewSession = false;
        // Added to the niceness; 0 leaves it.
        int NiceIncrement = 0;
        // -1: inherited. Otherwise the child's standard output or error, closed in the caller by SpawnProcess.
        int StdOutFd = -1;
        int StdErrFd = -1;
        bool bNullStdIn = false;
    };

    // The child's id once its program runs; 0 when the program could not be started (the failed child is
    // reaped here, so it never lingers).
    int32 SpawnProcess(const FSpawnRequest& Request);

    // Reads both pipes to their end into the strings and closes them; either may be -1.
    void ReadPipesToEnd(int StdOutFd, int StdErrFd, std::string& OutStdOut, std::string& OutStdErr);
}
