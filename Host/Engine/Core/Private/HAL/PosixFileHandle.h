#pragma once

#include "HAL/PlatformFile.h"

#include <memory>

// An open file of the physical layer; closes its descriptor when deleted. A handle opened only for reading reads
// ahead, so that a file read a few bytes at a time does not cost a system call for each.
class FPosixFileHandle final : public IFileHandle
{
public:
    FPosixFileHandle(int InFd, bool bInReadAhead) : Fd(InFd), bReadAhead(bInReadAhead) {}
    ~FPosixFileHandle() override;
    FPosixFileHandle(const FPosixFileHandle&) = delete;
    FPosixFileHandle& operator=(const FPosixFileHandle&) = delete;

    int64 Tell() override;
    bool Seek(int64 NewPosition) override;
    bool SeekFromEnd(int64 NewPositionRelativeToEnd = 0) override;
    bool Read(uint8* Destination, int64 BytesToRead) override;
    bool Write(const uint8* Source, int64 BytesToWrite) override;
    bool Flush(const bool bFullFlush = false) override;
    bool Truncate(int64 NewSize) override;
    int64 Size() override;

private:
    bool ReadFromDescriptor(uint8* Destination, int64 BytesToRead);
    // Takes what the read-ahead holds; true once BytesToRead is all there.
    bool TakeReadAhead(uint8*& Destination, int64& BytesToRead);
    // Bytes read ahead but not handed out: the descriptor's position is that many bytes past the handle's.
    int64 ReadAheadLeft() const { return ReadAheadEnd - ReadAheadPos; }

    int Fd;
    const bool bReadAhead;
    std::unique_ptr<uint8[]> ReadAheadBuffer;
    int64 ReadAheadPos = 0;
    int64 ReadAheadEnd = 0;
};
