/*
 * Serves reads, writes and seeks on one open descriptor. A read first empties the read-ahead
 * buffer, then refills it for a small request or reads straight into the caller's memory for a
 * large one. The descriptor can therefore stand ahead of the handle, so Tell subtracts the bytes
 * still held and both seeks drop them.
 */
#include "PosixFileHandle.h"

#include "PosixFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
    // Reads smaller than this are served from one read of this size.
    constexpr int64 ReadAheadSize = 64 << 10;
}

FPosixFileHandle::~FPosixFileHandle()
{
    close(Fd);
}

int64 FPosixFileHandle::Tell()
{
    const int64 Position = lseek(Fd, 0, SEEK_CUR);
    // With 65536 bytes read ahead from the start and 100 handed out, lseek gives 65536 and 65436
    // are left, so the result is 100.
    return Position < 0 ? Position : Position - ReadAheadLeft();
}

bool FPosixFileHandle::Seek(int64 NewPosition)
{
    ReadAheadPos = ReadAheadEnd = 0;
    return NewPosition >= 0 && lseek(Fd, NewPosition, SEEK_SET) == NewPosition;
}

bool FPosixFileHandle::SeekFromEnd(int64 NewPositionRelativeToEnd)
{
    // The held bytes belong to the old position. An offset of -10 in a 100-byte file lands on 90;
    // a positive offset is refused.
    ReadAheadPos = ReadAheadEnd = 0;
    return NewPositionRelativeToEnd <= 0 && lseek(Fd, NewPositionRelativeToEnd, SEEK_END) >= 0;
}

bool FPosixFileHandle::Read(uint8* Destination, int64 BytesToRead)
{
    if (!bReadAhead || BytesToRead <= 0)
    {
        return ReadFromDescriptor(Destination, BytesToRead);
    }
    if (TakeReadAhead(Destination, BytesToRead))
    {
        return true;
    }
    // Here the buffer is empty, so the descriptor stands exactly at the handle's position and can
    // be read directly.
    if (BytesToRead >= ReadAheadSize)
    {
        return ReadFromDescriptor(Destination, BytesToRead);
    }
    if (!ReadAheadBuffer)
    {
        ReadAheadBuffer = std::make_unique<uint8[]>(ReadAheadSize);
    }
    while (true)
    {
        const ssize_t Count = read(Fd, ReadAheadBuffer.get(), size_t(ReadAheadSize));
        if (Count < 0 && errno == EINTR)
        {
            continue;
        }
        // At end of file the read fails, though Destination may already hold the first part of the
        // request.
        if (Count <= 0)
        {
            return false;
        }
        ReadAheadPos = 0;
        ReadAheadEnd = Count;
        if (TakeReadAhead(Destination, BytesToRead))
        {
            return true;
        }
    }
}

// Both arguments are advanced, so the caller goes on with the rest: with 10 bytes held and 16
// wanted, 6 remain.
bool FPosixFileHandle::TakeReadAhead(uint8*& Destination, int64& BytesToRead)
{
    const int64 Count = ReadAheadLeft() < BytesToRead ? ReadAheadLeft() : BytesToRead;
    if (Count > 0)
    {
        std::memcpy(Destination, ReadAheadBuffer.get() + ReadAheadPos, size_t(Count));
        ReadAheadPos += Count;
        Destination += Count;
        BytesToRead -= Count;
    }
    return BytesToRead == 0;
}

bool FPosixFileHandle::ReadFromDescriptor(uint8* Destination, int64 BytesToRead)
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
    // A request for zero bytes succeeds and a negative one fails, both without a system call.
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
