#pragma once

// The file manager over whatever platform file layer FPlatformFileManager hands out at each call.

#include "HAL/FileManager.h"

class FFileManagerGeneric final : public IFileManager
{
public:
    FArchive* CreateFileReader(const TCHAR* Filename, uint32 ReadFlags = FILEREAD_None) override;
    FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags = FILEWRITE_None) override;

    bool FileExists(const TCHAR* Filename) override;
    bool DirectoryExists(const TCHAR* InDirectory) override;
    int64 FileSize(const TCHAR* Filename) override;
    FDateTime GetTimeStamp(const TCHAR* Filename) override;
    FFileStatData GetStatData(const TCHAR* FilenameOrDirectory) override;

    bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false,
                bool Quiet = false) override;
    bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false,
              bool Attributes = false, bool bDoNotRetryOrError = false) override;
    bool MakeDirectory(const TCHAR* Path, bool Tree = false) override;
    bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false) override;

    void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) override;
    // A call with just an array and a path can resolve only to this overload, since the one above
    // has no default for its two flags.
    void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension = nullptr) override;
    void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files,
                            bool Directories, bool bClearFileNames = true) override;

    FString ConvertToRelativePath(const TCHAR* Filename) override;
    FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) override;
    FString ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename) override;

    bool WriteWholeFile(const TCHAR* Filename, const uint8* Data, int64 Size, uint32 WriteFlags) override;
    bool WriteWholeFileInPieces(const TCHAR* Filename, TFunctionRef<bool(FWritePiece Write)> Produce,
                                uint32 WriteFlags) override;
};
