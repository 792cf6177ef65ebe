#include "PosixFileHandle.h"

#include "PosixFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FPosixFileHandle::~FPosixFileHandle()
{
    close(Fd);
}

int64 FPosixFileHandle::Tell()
{
    return lseek(Fd, 0, SEEK_CUR);
}

bool FPosixFileHandle::Seek(int64 NewPosition)
{
    return NewPosition >= 0 && lseek(Fd, NewPosition, SEEK_SET) == NewPosition;
}

bool FPosixFileHandle::SeekFromEnd(int64 NewPositionRelativeToEnd)
{
    return NewPositionRelativeToEnd <= 0 && lseek(Fd, NewPositionRelativeToEnd, SEEK_END) >= 0;
}

bool FPosixFileHandle::Read(uint8* Destination, int64 BytesToRead)
{
    while (BytesToRead > 0)
    {
        const ssize_t Count = read(Fd, Destination, size_t(BytesToRead));
        if (Count < 0 && errno == EINTR)
        {
            continue;
        }
        if (Count <= 0)
        {
            return false;
        }
        Destination += Count;
        BytesToRead -= Count;
    }
    return BytesToRead == 0;
}

bool FPosixFileHandle::Write(const uint8* Source, int64 BytesToWrite)
{
    return BytesToWrite >= 0 && UE::HAL::Private::WriteAll(Fd, Source, BytesToWrite);
}

bool FPosixFileHandle::Flush(const bool bFullFlush)
{
    // Writes go straight to the kernel; only a full flush has more to do.
    return !bFullFlush || fsync(Fd) == 0;
}

bool FPosixFileHandle::Truncate(int64 NewSize)
{
    return NewSize >= 0 && ftruncate(Fd, NewSize) == 0;
}

int64 FPosixFileHandle::Size()
{
    struct stat Status;
    return fstat(Fd, &Status) == 0 ? int64(Status.st_size) : -1;
}
