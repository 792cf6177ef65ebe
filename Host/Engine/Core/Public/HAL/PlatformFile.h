#pragma once

// The platform file layer: files, folders and their properties on the real file system, as the engine's
// IPlatformFile offers them. Paths are absolute or relative to the process's working folder; the engine's
// backslash separators are taken as '/'.
//
// Rules the layer keeps where a careless one loses data:
// - A copy onto the file itself (the same path, another spelling, a hard or a symbolic link) is refused.
// - A move never replaces an existing target; across devices the source goes only after the copy succeeded.
// - Recursive walks (listing, deleting, copying) never follow a symbolic link: a link is listed, deleted or
//   copied as a link, so nothing outside the tree is touched and no walk loops.
// - A folder is never copied onto itself or into a folder inside it, nor a folder inside it onto it.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/DateTime.h"
#include "Templates/Function.h"

// The engine's sharing requests. POSIX has no share modes, so they are accepted and change nothing.
enum class EPlatformFileRead : uint8
{
    None = 0x0,
    AllowWrite = 0x1,
};

enum class EPlatformFileWrite : uint8
{
    None = 0x0,
    AllowRead = 0x1,
};

class CORE_API IFileHandle
{
public:
    virtual ~IFileHandle() = default;

    virtual int64 Tell() = 0;
    virtual bool Seek(int64 NewPosition) = 0;
    // 0 is the end; negative values go back from it.
    virtual bool SeekFromEnd(int64 NewPositionRelativeToEnd = 0) = 0;
    // False unless all the bytes were read.
    virtual bool Read(uint8* Destination, int64 BytesToRead) = 0;
    virtual bool Write(const uint8* Source, int64 BytesToWrite) = 0;
    virtual bool Flush(const bool bFullFlush = false) = 0;
    virtual bool Truncate(int64 NewSize) = 0;
    virtual int64 Size() = 0;
};

struct FFileStatData
{
    FFileStatData() = default;
    FFileStatData(FDateTime InCreationTime, FDateTime InAccessTime, FDateTime InModificationTime, int64 InFileSize,
                  bool InIsDirectory, bool InIsReadOnly)
        : CreationTime(InCreationTime), AccessTime(InAccessTime), ModificationTime(InModificationTime),
          FileSize(InFileSize), bIsDirectory(InIsDirectory), bIsReadOnly(InIsReadOnly), bIsValid(true)
    {
    }

    FDateTime CreationTime = FDateTime::MinValue();
    FDateTime AccessTime = FDateTime::MinValue();
    FDateTime ModificationTime = FDateTime::MinValue();
    // -1 for a folder.
    int64 FileSize = -1;
    bool bIsDirectory = false;
    bool bIsReadOnly = false;
    // False when the path could not be read; the other fields are then meaningless.
    bool bIsValid = false;
};

class CORE_API IPlatformFile
{
public:
    // Visit returns false to stop the walk. Paths are the folder joined with the entry's name by '/'.
    class FDirectoryVisitor
    {
    public:
        virtual ~FDirectoryVisitor() = default;
        virtual bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) = 0;
    };

    class FDirectoryStatVisitor
    {
    public:
        virtual ~FDirectoryStatVisitor() = default;
        virtual bool Visit(const TCHAR* FilenameOrDirectory, const FFileStatData& StatData) = 0;
    };

    using FDirectoryVisitorFunc = TFunctionRef<bool(const TCHAR*, bool)>;

    virtual ~IPlatformFile() = default;

    // The layer over the real file system, whatever wrappers stand in front of it.
    static IPlatformFile& GetPlatformPhysical();

    virtual const TCHAR* GetName() const = 0;

    // A regular file, also through a symbolic link.
    virtual bool FileExists(const TCHAR* Filename) = 0;
    // -1 when there is no such file.
    virtual int64 FileSize(const TCHAR* Filename) = 0;
    virtual bool DeleteFile(const TCHAR* Filename) = 0;
    // No write permission for the owner.
    virtual bool IsReadOnly(const TCHAR* Filename) = 0;
    // False when To exists or From does not.
    virtual bool MoveFile(const TCHAR* To, const TCHAR* From) = 0;
    virtual bool SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue) = 0;
    // FDateTime::MinValue() when there is no such file or folder.
    virtual FDateTime GetTimeStamp(const TCHAR* Filename) = 0;
    virtual void SetTimeStamp(const TCHAR* Filename, FDateTime DateTime) = 0;
    virtual FDateTime GetAccessTimeStamp(const TCHAR* Filename) = 0;
    // Names on this file system are exact, so the path comes back as given.
    virtual FString GetFilenameOnDisk(const TCHAR* Filename) = 0;

    // Null when the file cannot be opened, or at once when it is no regular file (a folder, a FIFO, a device).
    // The caller deletes the handle.
    virtual IFileHandle* OpenRead(const TCHAR* Filename, bool bAllowWrite = false) = 0;
    // Creates the file, or empties it unless bAppend, which starts at its end and, as OpenRead, opens only a
    // regular file.
    virtual IFileHandle* OpenWrite(const TCHAR* Filename, bool bAppend = false, bool bAllowRead = false) = 0;

    virtual bool DirectoryExists(const TCHAR* Directory) = 0;
    // True also when the folder exists already.
    virtual bool CreateDirectory(const TCHAR* Directory) = 0;
    // Only an empty folder; "dir/." names the folder itself.
    virtual bool DeleteDirectory(const TCHAR* Directory) = 0;

    virtual FFileStatData GetStatData(const TCHAR* FilenameOrDirectory) = 0;

    // The entries directly inside the folder, in the order the file system keeps them; a symbolic link is
    // reported as what it points to. False when the folder cannot be read or a visitor stopped the walk.
    virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) = 0;
    virtual bool IterateDirectoryStat(const TCHAR* Directory, FDirectoryStatVisitor& Visitor) = 0;
    bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitorFunc Visitor);

    // Every entry below the folder, a folder before what it holds. A symbolic link to a folder is reported as a
    // folder but never entered.
    virtual bool IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor) = 0;
    bool IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitorFunc Visitor);

    // Files whose extension matches FileExtension (with or without its dot, any letter case; null or empty for
    // every file), as the folder joined with the name.
    virtual void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension);
    virtual void FindFilesRecursively(TArray<FString>& FoundFiles, const TCHAR* Directory,
                                      const TCHAR* FileExtension);

    // The folder and everything in it; a symbolic link inside is removed as a link, and a link given as the
    // folder itself removes only the link.
    virtual bool DeleteDirectoryRecursively(const TCHAR* Directory) = 0;
    // Creates every missing folder of the path.
    virtual bool CreateDirectoryTree(const TCHAR* Directory);

    // Replaces an existing To through a temporary file beside it; refuses a To that is From itself or read-only. A
    // new file keeps From's permissions.
    virtual bool CopyFile(const TCHAR* To, const TCHAR* From, EPlatformFileRead ReadFlags = EPlatformFileRead::None,
                          EPlatformFileWrite WriteFlags = EPlatformFileWrite::None) = 0;
    // Copies what Source holds into DestinationDirectory, which is created. Existing files are replaced with
    // bOverwriteAllExisting and otherwise kept as they are. False at the first failure, for folders that are the
    // same or lie inside one another, and, before anything is copied, with bOverwriteAllExisting when a read-only
    // file stands where a copy would replace it. A refused or failed copy removes what it created; files it
    // replaced stay replaced.
    virtual bool CopyDirectoryTree(const TCHAR* DestinationDirectory, const TCHAR* Source,
                                   bool bOverwriteAllExisting) = 0;
    // Host extension that folder moves build on: copies as CopyDirectoryTree does, but without
    // bOverwriteAllExisting refuses before any change when an entry of any kind (a link not followed) stands at a
    // name the copy would write, a folder that a folder merges into excepted. Copied hears each source entry whose
    // copy is complete, spelt as the walks spell it, a folder after what it holds; bIsDirectory is set for a
    // folder, never for a link. Pipes, sockets and devices are not copied, so it never hears of them.
    virtual bool CopyDirectoryTreeForMove(const TCHAR* DestinationDirectory, const TCHAR* Source,
                                          bool bOverwriteAllExisting, FDirectoryVisitor& Copied) = 0;

    virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename);
    virtual FString ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename);
};
