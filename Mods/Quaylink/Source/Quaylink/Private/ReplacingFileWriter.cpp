/*
 * Streams bytes into a temporary file and moves it over the target on commit. One failed write is
 * remembered and makes the commit fail. An empty temporary name means there is nothing left to
 * delete.
 */
#include "ReplacingFileWriter.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"

FReplacingFileWriter::FReplacingFileWriter(const FString& InTarget)
    : Target(InTarget), Temporary(FPaths::CreateTempFilename(*FPaths::GetPath(InTarget), TEXT(".quaylink-")))
{
    Handle.Reset(FPlatformFileManager::Get().GetPlatformFile().OpenWrite(*Temporary));
}

FReplacingFileWriter::~FReplacingFileWriter()
{
    Discard();
}

bool FReplacingFileWriter::IsOpen() const
{
    return Handle.IsValid();
}

bool FReplacingFileWriter::Write(const uint8* Data, int64 Count)
{
    // Short-circuiting skips the disk after the first failure, so no later block lands behind a
    // gap.
    bWriteFailed = bWriteFailed || !Handle.IsValid() || !Handle->Write(Data, Count);
    return !bWriteFailed;
}

bool FReplacingFileWriter::Commit()
{
    if (!Handle.IsValid())
    {
        return false;
    }
    // The content must be on disk before the name points at it, or a crash could leave an empty file behind.
    const bool bComplete = !bWriteFailed && Handle->Flush(true);
    // Closed first, because Windows can refuse to move a file that is still open.
    Handle.Reset();
    if (!bComplete || !IFileManager::Get().Move(*Target, *Temporary, true, false))
    {
        Discard();
        return false;
    }
    Temporary.Empty();
    return true;
}

void FReplacingFileWriter::Discard()
{
    Handle.Reset();
    if (!Temporary.IsEmpty())
    {
        FPlatformFileManager::Get().GetPlatformFile().DeleteFile(*Temporary);
        Temporary.Empty();
    }
}
