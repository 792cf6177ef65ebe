#pragma once

// The file manager's readers and writers: an archive over one open file of the platform file layer. Bytes go
// straight to the handle, which already hands them to the kernel without a buffer of its own.

#include "HAL/PlatformFile.h"
#include "Serialization/Archive.h"
#include "Templates/UniquePtr.h"

class FArchiveFileHandle final : public FArchive
{
public:
    FArchiveFileHandle(IFileHandle* InHandle, bool bInIsLoading);

    void Serialize(void* V, int64 Length) override;
    int64 Tell() override;
    int64 TotalSize() override;
    void Seek(int64 InPos) override;
    void Flush() override;
    bool Close() override;

private:
    TUniquePtr<IFileHandle> Handle;
};
