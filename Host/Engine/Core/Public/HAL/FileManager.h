#pragma once

// The engine's file manager: files and folders by whole-file operations, wildcard searches and the conversion
// of paths, over the platform file layer that FPlatformFileManager hands out.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/PlatformFile.h"
#include "Misc/DateTime.h"
#include "Templates/Function.h"

class FArchive;

enum EFileWrite
{
    FILEWRITE_None = 0x00,
    FILEWRITE_NoFail = 0x01,
    FILEWRITE_NoReplaceExisting = 0x02,
    FILEWRITE_EvenIfReadOnly = 0x04,
    FILEWRITE_Append = 0x08,
    FILEWRITE_AllowRead = 0x10,
    FILEWRITE_Silent = 0x20,
};

enum EFileRead
{
    FILEREAD_None = 0x00,
    FILEREAD_NoFail = 0x01,
    FILEREAD_Silent = 0x02,
    FILEREAD_AllowWrite = 0x04,
};

class CORE_API IFileManager
{
public:
    static IFileManager& Get();

    virtual ~IFileManager() = default;

    // An archive reading the file from its start; null when it cannot be opened. The caller deletes it.
    virtual FArchive* CreateFileReader(const TCHAR* Filename, uint32 ReadFlags = FILEREAD_None) = 0;
    // An archive writing the file, whose missing folders are created: emptied first, or continued at its end
    // with FILEWRITE_Append. Null when it cannot be opened, when it exists and FILEWRITE_NoReplaceExisting is
    // given, or when it is read-only without FILEWRITE_EvenIfReadOnly. The caller deletes it.
    virtual FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags = FILEWRITE_None) = 0;

    virtual bool FileExists(const TCHAR* Filename) = 0;
    virtual bool DirectoryExists(const TCHAR* InDirectory) = 0;
    // -1 when there is no such file.
    virtual int64 FileSize(const TCHAR* Filename) = 0;
    virtual FDateTime GetTimeStamp(const TCHAR* Filename) = 0;
    virtual FFileStatData GetStatData(const TCHAR* FilenameOrDirectory) = 0;

    virtual bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false,
                        bool Quiet = false) = 0;
    // With Replace an existing Dest is replaced in one step; without it an existing Dest makes the move fail.
    virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false,
                      bool Attributes = false, bool bDoNotRetryOrError = false) = 0;
    virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false) = 0;
    virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false) = 0;

    // Names (without folder) in the pattern's folder that match its last part, a wildcard with '*' and '?' in
    // any letter case ("*.*" matches every name). Appends to FileNames.
    virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) = 0;
    // Names (without folder) of the files in the folder with that extension; null or empty for all.
    virtual void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory,
                           const TCHAR* FileExtension = nullptr) = 0;
    // Paths below StartDirectory whose name matches the wildcard Filename.
    virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename,
                                    bool Files, bool Directories, bool bClearFileNames = true) = 0;

    // An absolute path inside the program's folder (FPlatformProcess::BaseDir) becomes relative to it; any other
    // path stays as it is. Separators become '/'.
    virtual FString ConvertToRelativePath(const TCHAR* Filename) = 0;
    virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) = 0;
    virtual FString ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename) = 0;

    // Host API: writes the whole file (after the old content with FILEWRITE_Append) to a new file in the same
    // folder and renames it over the target, so the old file stays whole until the new one is. Missing folders
    // are created; a symbolic link is written through; an existing file keeps its permissions. A read-only file
    // is refused unless FILEWRITE_EvenIfReadOnly, an existing one with FILEWRITE_NoReplaceExisting.
    virtual bool WriteWholeFile(const TCHAR* Filename, const uint8* Data, int64 Size, uint32 WriteFlags) = 0;
    // Host API: WriteWholeFile with the bytes handed over in pieces, so they need not be held at once: Produce
    // passes each piece to Write in order. A false result of Produce or of a write leaves the old file whole.
    using FWritePiece = TFunctionRef<bool(const uint8* Data, int64 Size)>;
    virtual bool WriteWholeFileInPieces(const TCHAR* Filename, TFunctionRef<bool(FWritePiece Write)> Produce,
                                        uint32 WriteFlags) = 0;
};
