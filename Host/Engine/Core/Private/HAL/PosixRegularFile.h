#pragma once

#include <string>

namespace UE::HAL::Private
{
    // Opens a regular file (or creates one, with O_CREAT among Flags) and refuses anything else at once: a FIFO or
    // a device would make the open, or the reads after it, wait for another process. The descriptor returned
    // blocks as usual; -1 on failure.
    int OpenRegularFile(const std::string& Path, int Flags, int Mode = 0);
}
