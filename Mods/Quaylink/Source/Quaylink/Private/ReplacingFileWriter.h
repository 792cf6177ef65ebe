#pragma once

#include "CoreMinimal.h"
#include "HAL/PlatformFile.h"
#include "Templates/UniquePtr.h"

// Writes new content for a file into a temporary file beside it and puts that in the file's place only when it is
// complete, so the old file (which may be the very source being read) stays whole until then. A writer that is
// not committed removes its temporary file.
class FReplacingFileWriter
{
public:
    explicit FReplacingFileWriter(const FString& InTarget);
    ~FReplacingFileWriter();

    FReplacingFileWriter(const FReplacingFileWriter&) = delete;
    FReplacingFileWriter& operator=(const FReplacingFileWriter&) = delete;

    bool IsOpen() const;
    bool Write(const uint8* Data, int64 Count);
    // False, with the target as it was, when a write failed or the target cannot be replaced (a read-only file).
    bool Commit();

private:
    void Discard();

    FString Target;
    FString Temporary;
    TUniquePtr<IFileHandle> Handle;
    bool bWriteFailed = false;
};
