#include "PosixPlatformFile.h"

#include "ExtensionFilter.h"
#include "NativePath.h"
#include "PosixFileHandle.h"
#include "PosixFileSystem.h"
#include "PosixRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

using namespace UE::HAL::Private;

namespace
{
    // Follows links, so a link is judged by its target and a dangling one fails like a missing
    // file. A null path also fails, which spares the callers that use it a test of their own.
    // OutStatus is valid only after true.
    bool StatPath(const TCHAR* Path, struct stat& OutStatus)
    {
        return Path != nullptr && stat(ToNativePath(Path).c_str(), &OutStatus) == 0;
    }

    FDateTime ToDateTime(const statx_timestamp& Time)
    {
        timespec Spec{time_t(Time.tv_sec), long(Time.tv_nsec)};
        return FDateTime::FromPosixTimespec(Spec);
    }

    // Lets a stat visitor run on the plain walk by looking up each entry as it is visited. It
    // holds references only, so it must not outlive the walk.
    class FStatAdapter final : public IPlatformFile::FDirectoryVisitor
    {
    public:
        FStatAdapter(IPlatformFile& InPlatformFile, IPlatformFile::FDirectoryStatVisitor& InVisitor)
            : PlatformFile(InPlatformFile), Visitor(InVisitor)
        {
        }

        bool Visit(const TCHAR* FilenameOrDirectory, bool /*bIsDirectory*/) override
        {
            return Visitor.Visit(FilenameOrDirectory, PlatformFile.GetStatData(FilenameOrDirectory));
        }

    private:
        IPlatformFile& PlatformFile;
        IPlatformFile::FDirectoryStatVisitor& Visitor;
    };
}

bool FPosixPlatformFile::FileExists(const TCHAR* Filename)
{
    struct stat Status;
    return StatPath(Filename, Status) && S_ISREG(Status.st_mode);
}

int64 FPosixPlatformFile::FileSize(const TCHAR* Filename)
{
    struct stat Status;
    // An empty file gives 0; -1 is kept for a path that is missing or is not a regular file.
    return StatPath(Filename, Status) && S_ISREG(Status.st_mode) ? int64(Status.st_size) : -1;
}

bool FPosixPlatformFile::DeleteFile(const TCHAR* Filename)
{
    struct stat Status;
    const std::string Path = ToNativePath(Filename);
    // lstat looks at the entry itself, so a link to a folder passes the folder test and is
    // unlinked, leaving the folder alone.
    return lstat(Path.c_str(), &Status) == 0 && !S_ISDIR(Status.st_mode) && unlink(Path.c_str()) == 0;
}

bool FPosixPlatformFile::IsReadOnly(const TCHAR* Filename)
{
    struct stat Status;
    return StatPath(Filename, Status) && IsReadOnlyMode(Status.st_mode);
}

bool FPosixPlatformFile::MoveFile(const TCHAR* To, const TCHAR* From)
{
    return To != nullptr && From != nullptr && MoveWithoutReplacing(ToNativePath(To), ToNativePath(From));
}

bool FPosixPlatformFile::SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue)
{
    struct stat Status;
    if (!StatPath(Filename, Status))
    {
        return false;
    }
    // Setting clears write permission for everyone, clearing gives it back to the owner only. A
    // file with 0664 becomes 0444 and then 0644, so the group's right does not return.
    const mode_t Mode = bNewReadOnlyValue ? (Status.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH))
                                          : (Status.st_mode | S_IWUSR);
    return chmod(ToNativePath(Filename).c_str(), Mode & 07777) == 0;
}

FDateTime FPosixPlatformFile::GetTimeStamp(const TCHAR* Filename)
{
    struct stat Status;
    return StatPath(Filename, Status) ? FDateTime::FromPosixTimespec(Status.st_mtim) : FDateTime::MinValue();
}

void FPosixPlatformFile::SetTimeStamp(const TCHAR* Filename, FDateTime DateTime)
{
    timespec Times[2];
    // Times[0] is the access time, which UTIME_OMIT leaves as it is; Times[1] is the modification
    // time.
    Times[0].tv_nsec = UTIME_OMIT;
    DateTime.ToPosixTimespec(Times[1]);
    if (Filename != nullptr)
    {
        utimensat(AT_FDCWD, ToNativePath(Filename).c_str(), Times, 0);
    }
}

FDateTime FPosixPlatformFile::GetAccessTimeStamp(const TCHAR* Filename)
{
    struct stat Status;
    return StatPath(Filename, Status) ? FDateTime::FromPosixTimespec(Status.st_atim) : FDateTime::MinValue();
}

FString FPosixPlatformFile::GetFilenameOnDisk(const TCHAR* Filename)
{
    // Gives the name back as it was passed, without asking the file system.
    return FString(Filename);
}

IFileHandle* FPosixPlatformFile::OpenRead(const TCHAR* Filename, bool /*bAllowWrite*/)
{
    const int Fd = Filename ? OpenRegularFile(ToNativePath(Filename), O_RDONLY) : -1;
    return Fd >= 0 ? new FPosixFileHandle(Fd, true) : nullptr;
}

IFileHandle* FPosixPlatformFile::OpenWrite(const TCHAR* Filename, bool bAppend, bool bAllowRead)
{
    if (Filename == nullptr)
    {
        return nullptr;
    }
    const int Flags = (bAllowRead ? O_RDWR : O_WRONLY) | O_CREAT | O_CLOEXEC | (bAppend ? 0 : O_TRUNC);
    // Only a regular file is appended to: a FIFO would hold the open until a reader came.
    const std::string Path = ToNativePath(Filename);
    const int Fd = bAppend ? OpenRegularFile(Path, Flags, 0666) : open(Path.c_str(), Flags, 0666);
    if (Fd < 0)
    {
        return nullptr;
    }
    if (bAppend)
    {
        lseek(Fd, 0, SEEK_END);
    }
    // Writes go straight to the descriptor, so a handle that may also read does not read ahead.
    return new FPosixFileHandle(Fd, false);
}

bool FPosixPlatformFile::DirectoryExists(const TCHAR* Directory)
{
    struct stat Status;
    return StatPath(Directory, Status) && S_ISDIR(Status.st_mode);
}

bool FPosixPlatformFile::CreateDirectory(const TCHAR* Directory)
{
    // A folder that is already there counts as success. Only the last part of the path is created,
    // so its parent must exist.
    return Directory != nullptr && (mkdir(ToNativePath(Directory).c_str(), 0777) == 0 || DirectoryExists(Directory));
}

bool FPosixPlatformFile::DeleteDirectory(const TCHAR* Directory)
{
    return Directory != nullptr && RemoveFolder(ToNativePath(Directory));
}

FFileStatData FPosixPlatformFile::GetStatData(const TCHAR* FilenameOrDirectory)
{
    // statx is used because struct stat has no birth time.
    struct statx Status;
    if (FilenameOrDirectory == nullptr ||
        statx(AT_FDCWD, ToNativePath(FilenameOrDirectory).c_str(), 0,
              STATX_BASIC_STATS | STATX_BTIME, &Status) != 0)
    {
        return FFileStatData();
    }
    const bool bIsDirectory = S_ISDIR(Status.stx_mode);
    // Without a birth time the last status change is the closest the file system keeps.
    const FDateTime Creation = ToDateTime((Status.stx_mask & STATX_BTIME) ? Status.stx_btime : Status.stx_ctime);
    return FFileStatData(Creation, ToDateTime(Status.stx_atime), ToDateTime(Status.stx_mtime),
                         bIsDirectory ? -1 : int64(Status.stx_size), bIsDirectory, IsReadOnlyMode(Status.stx_mode));
}

// False means that the folder could not be opened or that the visitor stopped the walk; the result
// does not tell which.
bool FPosixPlatformFile::Walk(const TCHAR* Directory, bool bRecursive, FDirectoryVisitor& Visitor)
{
    if (Directory == nullptr)
    {
        return false;
    }
    return WalkTree(ToNativePath(Directory), bRecursive,
                    [&Visitor](const std::string& Path, EEntryKind Kind, bool bLinksToDirectory) {
                        const bool bIsDirectory = Kind == EEntryKind::Directory || bLinksToDirectory;
                        // The converted string lives only for this call, so a visitor that needs
                        // the path later must copy it.
                        return Visitor.Visit(*FromNativeText(Path), bIsDirectory);
                    });
}

void FPosixPlatformFile::CollectFiles(TArray<FString>& FoundFiles, const TCHAR* Directory,
                                      const TCHAR* FileExtension, bool bRecursive)
{
    if (Directory == nullptr)
    {
        return;
    }
    // Built once and shared by reference with the callback, which has finished with it when
    // WalkTree returns.
    const FExtensionFilter Filter(FileExtension);
    WalkTree(ToNativePath(Directory), bRecursive,
             [&FoundFiles, &Filter](const std::string& Path, EEntryKind Kind, bool bLinksToDirectory) {
                 // A link to a folder counts as a folder, as the walks report it.
                 if (Kind != EEntryKind::Directory && !bLinksToDirectory && Filter.Matches(Path))
                 {
                     FoundFiles.Add(FromNativeText(Path));
                 }
                 // One file never ends the search. Matches are added to what FoundFiles already
                 // holds.
                 return true;
             });
}

bool FPosixPlatformFile::IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor)
{
    return Walk(Directory, false, Visitor);
}

bool FPosixPlatformFile::IterateDirectoryStat(const TCHAR* Directory, FDirectoryStatVisitor& Visitor)
{
    FStatAdapter Adapter(*this, Visitor);
    return Walk(Directory, false, Adapter);
}

bool FPosixPlatformFile::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor)
{
    return Walk(Directory, true, Visitor);
}

void FPosixPlatformFile::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
    CollectFiles(FoundFiles, Directory, FileExtension, false);
}

void FPosixPlatformFile::FindFilesRecursively(TArray<FString>& FoundFiles, const TCHAR* Directory,
                                              const TCHAR* FileExtension)
{
    CollectFiles(FoundFiles, Directory, FileExtension, true);
}

bool FPosixPlatformFile::DeleteDirectoryRecursively(const TCHAR* Directory)
{
    return Directory != nullptr && DeleteTree(ToNativePath(Directory));
}

bool FPosixPlatformFile::CreateDirectoryTree(const TCHAR* Directory)
{
    return Directory != nullptr && CreateFolders(ToNativePath(Directory));
}

bool FPosixPlatformFile::CopyFile(const TCHAR* To, const TCHAR* From, EPlatformFileRead /*ReadFlags*/,
                                  EPlatformFileWrite /*WriteFlags*/)
{
    if (To == nullptr || From == nullptr)
    {
        return false;
    }
    // True lets an existing target be replaced. AT_FDCWD makes relative paths start at the working
    // directory.
    return CopyFileAt(AT_FDCWD, ToNativePath(From).c_str(), AT_FDCWD, ToNativePath(To).c_str(), true);
}

bool FPosixPlatformFile::CopyDirectoryTree(const TCHAR* DestinationDirectory, const TCHAR* Source,
                                           bool bOverwriteAllExisting)
{
    FTreeCopyOptions Options;
    Options.bOverwrite = bOverwriteAllExisting;
    return CopyTreeWith(DestinationDirectory, Source, Options);
}

bool FPosixPlatformFile::CopyDirectoryTreeForMove(const TCHAR* DestinationDirectory, const TCHAR* Source,
                                                  bool bOverwriteAllExisting, FDirectoryVisitor& Copied)
{
    const FCopiedVisit Visit = [&Copied](const std::string& Path, bool bIsDirectory) {
        return Copied.Visit(*FromNativeText(Path), bIsDirectory);
    };
    FTreeCopyOptions Options;
    Options.bOverwrite = bOverwriteAllExisting;
    Options.bRefuseTaken = !bOverwriteAllExisting;
    Options.Copied = &Visit;
    return CopyTreeWith(DestinationDirectory, Source, Options);
}

bool FPosixPlatformFile::CopyTreeWith(const TCHAR* DestinationDirectory, const TCHAR* Source,
                                      const UE::HAL::Private::FTreeCopyOptions& Options)
{
    return DestinationDirectory != nullptr && Source != nullptr && DirectoryExists(Source) &&
           CopyTree(ToNativePath(DestinationDirectory), ToNativePath(Source), Options);
}
