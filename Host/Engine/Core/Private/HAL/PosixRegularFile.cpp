#include "PosixRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UE::HAL::Private
{
    int OpenRegularFile(const std::string& Path, int Flags, int Mode)
    {
        // Without O_NONBLOCK opening a FIFO waits for its other end; with it the open returns (or fails) at once.
        const int Fd = open(Path.c_str(), Flags | O_NONBLOCK | O_CLOEXEC, Mode);
        if (Fd < 0)
        {
            return -1;
        }
        struct stat Status;
        const int StatusFlags = fcntl(Fd, F_GETFL);
        if (fstat(Fd, &Status) != 0 || !S_ISREG(Status.st_mode) || StatusFlags < 0 ||
            fcntl(Fd, F_SETFL, StatusFlags & ~O_NONBLOCK) != 0)
        {
            close(Fd);
            return -1;
        }
        return Fd;
    }
}
