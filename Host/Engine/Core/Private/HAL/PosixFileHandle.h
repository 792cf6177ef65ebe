#pragma once

#include "HAL/PlatformFile.h"

// An open file of the physical layer; closes its descriptor when deleted.
class FPosixFileHandle final : public IFileHandle
{
public:
    explicit FPosixFileHandle(int InFd) : Fd(InFd) {}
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
    int Fd;
};
