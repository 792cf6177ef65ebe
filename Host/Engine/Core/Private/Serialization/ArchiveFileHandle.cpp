/*
 * Adapts one open file, whose handle it owns, to the archive interface, and turns failed
 * operations into the archive's error flag.
 */
#include "ArchiveFileHandle.h"

FArchiveFileHandle::FArchiveFileHandle(IFileHandle* InHandle, bool bInIsLoading) : Handle(InHandle)
{
    SetIsLoading(bInIsLoading);
}

void FArchiveFileHandle::Serialize(void* V, int64 Length)
{
    // Succeeds even with no handle or a null pointer, as there is nothing to transfer.
    if (Length == 0)
    {
        return;
    }
    uint8* Bytes = static_cast<uint8*>(V);
    const bool bDone = Handle.IsValid() && Length > 0 && Bytes != nullptr &&
                       (IsLoading() ? Handle->Read(Bytes, Length) : Handle->Write(Bytes, Length));
    if (!bDone)
    {
        SetError();
    }
}

int64 FArchiveFileHandle::Tell()
{
    // -1 stands for having no open file.
    return Handle.IsValid() ? Handle->Tell() : -1;
}

int64 FArchiveFileHandle::TotalSize()
{
    return Handle.IsValid() ? Handle->Size() : -1;
}

void FArchiveFileHandle::Seek(int64 InPos)
{
    if (!Handle.IsValid() || !Handle->Seek(InPos))
    {
        SetError();
    }
}

void FArchiveFileHandle::Flush()
{
    // Having no file is no error here, unlike in Seek.
    if (Handle.IsValid() && !Handle->Flush())
    {
        SetError();
    }
}

// The result also covers errors from earlier reads, writes and seeks, so a caller can check once
// at the end.
bool FArchiveFileHandle::Close()
{
    Handle.Reset();
    return !IsError();
}
