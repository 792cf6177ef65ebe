#include "FileManagerGeneric.h"

#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "NativePath.h"
#include "PosixFileSystem.h"
#include "PosixRegularFile.h"
#include "Serialization/ArchiveFileHandle.h"
#include "WildcardMatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace UE::HAL::Private;

namespace
{
    IPlatformFile& PlatformFile()
    {
        return FPlatformFileManager::Get().GetPlatformFile();
    }

    // The file that a write lands in: a symbolic link is followed to its target.
    std::string ResolveWriteTarget(const std::string& Path)
    {
        struct stat Status;
        // lstat looks at the link itself, where stat would follow it and never report one. A path
        // that is missing or no link is its own target.
        if (lstat(Path.c_str(), &Status) != 0 || !S_ISLNK(Status.st_mode))
        {
            return Path;
        }
        char* Resolved = realpath(Path.c_str(), nullptr);
        if (Resolved == nullptr)
        {
            // A dangling link: its target is created.
            std::vector<char> Target(PATH_MAX + 1);
            const ssize_t Length = readlink(Path.c_str(), Target.data(), Target.size() - 1);
            if (Length <= 0)
            {
                return Path;
            }
            // readlink writes no terminating zero, so the length bounds the string. A relative
            // target counts from the link's folder: /a/link pointing to b.txt gives /a/b.txt.
            const std::string Pointed(Target.data(), size_t(Length));
            const size_t Slash = Path.rfind('/');
            return Pointed[0] == '/' || Slash == std::string::npos ? Pointed : Path.substr(0, Slash + 1) + Pointed;
        }
        // realpath allocated the buffer, so the text is copied before it is freed.
        std::string Result(Resolved);
        free(Resolved);
        return Result;
    }

    bool ReadExisting(const std::string& Path, std::vector<uint8>& OutBytes)
    {
        const int Fd = OpenRegularFile(Path, O_RDONLY);
        if (Fd < 0)
        {
            return false;
        }
        uint8 Buffer[65536];
        ssize_t Count;
        while ((Count = read(Fd, Buffer, sizeof(Buffer))) != 0)
        {
            if (Count < 0 && errno == EINTR)
            {
                continue;
            }
            if (Count < 0)
            {
                close(Fd);
                return false;
            }
            OutBytes.insert(OutBytes.end(), Buffer, Buffer + Count);
        }
        close(Fd);
        return true;
    }

    void FindMatching(TArray<FString>& FileNames, const FString& Directory, const FString& Wildcard, bool bFiles,
                      bool bDirectories, bool bRecursive, bool bFullPaths)
    {
        const auto Visit = [&](const TCHAR* Path, bool bIsDirectory) {
            if ((bIsDirectory ? bDirectories : bFiles))
            {
                const FString Name = FPaths::GetCleanFilename(Path);
                if (MatchesWildcard(Name, Wildcard))
                {
                    FileNames.Add(bFullPaths ? FString(Path) : Name);
                }
            }
            // True asks the iteration to go on, so an entry that does not match is merely skipped.
            return true;
        };
        // A bare pattern such as "*.txt" has no folder part, and the search then starts at ".".
        const TCHAR* Folder = Directory.IsEmpty() ? TEXT(".") : *Directory;
        if (bRecursive)
        {
            PlatformFile().IterateDirectoryRecursively(Folder, Visit);
        }
        else
        {
            PlatformFile().IterateDirectory(Folder, Visit);
        }
    }
}

// The result is a new archive, or null when the name is null or the file cannot be opened, so
// callers must test it.
FArchive* FFileManagerGeneric::CreateFileReader(const TCHAR* Filename, uint32 /*ReadFlags*/)
{
    IFileHandle* Handle = Filename != nullptr ? PlatformFile().OpenRead(Filename) : nullptr;
    return Handle != nullptr ? new FArchiveFileHandle(Handle, true) : nullptr;
}

FArchive* FFileManagerGeneric::CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags)
{
    if (Filename == nullptr || *Filename == 0)
    {
        return nullptr;
    }
    // FILEWRITE_NoReplaceExisting refuses any existing file, even together with FILEWRITE_Append;
    // FILEWRITE_EvenIfReadOnly lifts only the read-only check.
    if (PlatformFile().FileExists(Filename) &&
        ((WriteFlags & FILEWRITE_NoReplaceExisting) ||
         (PlatformFile().IsReadOnly(Filename) && !(WriteFlags & FILEWRITE_EvenIfReadOnly))))
    {
        return nullptr;
    }
    const FString Folder = FPaths::GetPath(Filename);
    // Missing parent folders are made before the file is opened; a bare file name has none to
    // make.
    if (!Folder.IsEmpty() && !PlatformFile().CreateDirectoryTree(*Folder))
    {
        return nullptr;
    }
    IFileHandle* Handle = PlatformFile().OpenWrite(Filename, (WriteFlags & FILEWRITE_Append) != 0,
                                                   (WriteFlags & FILEWRITE_AllowRead) != 0);
    return Handle != nullptr ? new FArchiveFileHandle(Handle, false) : nullptr;
}

bool FFileManagerGeneric::FileExists(const TCHAR* Filename)
{
    return PlatformFile().FileExists(Filename);
}

bool FFileManagerGeneric::DirectoryExists(const TCHAR* InDirectory)
{
    return PlatformFile().DirectoryExists(InDirectory);
}

int64 FFileManagerGeneric::FileSize(const TCHAR* Filename)
{
    return PlatformFile().FileSize(Filename);
}

FDateTime FFileManagerGeneric::GetTimeStamp(const TCHAR* Filename)
{
    return PlatformFile().GetTimeStamp(Filename);
}

FFileStatData FFileManagerGeneric::GetStatData(const TCHAR* FilenameOrDirectory)
{
    return PlatformFile().GetStatData(FilenameOrDirectory);
}

bool FFileManagerGeneric::Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool /*Quiet*/)
{
    // A missing file counts as success unless the caller requires it to exist.
    if (!PlatformFile().FileExists(Filename))
    {
        return !RequireExists;
    }
    if (PlatformFile().IsReadOnly(Filename) && !EvenReadOnly)
    {
        return false;
    }
    return PlatformFile().DeleteFile(Filename);
}

bool FFileManagerGeneric::Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly,
                               bool /*Attributes*/, bool /*bDoNotRetryOrError*/)
{
    if (!PlatformFile().FileExists(Src))
    {
        return false;
    }
    // With no file at Dest there is nothing to replace, so Replace and EvenIfReadOnly play no part
    // and only the folder may have to be made.
    if (!PlatformFile().FileExists(Dest))
    {
        const FString Folder = FPaths::GetPath(Dest);
        return (Folder.IsEmpty() || PlatformFile().CreateDirectoryTree(*Folder)) && PlatformFile().MoveFile(Dest, Src);
    }
    if (!Replace || (PlatformFile().IsReadOnly(Dest) && !EvenIfReadOnly))
    {
        return false;
    }
    // One rename replaces the old file, so there is never a moment without either.
    if (rename(ToNativePath(Src).c_str(), ToNativePath(Dest).c_str()) == 0)
    {
        return true;
    }
    // rename fails between two file systems, for one. The source is deleted only after the copy
    // succeeded; if just the delete fails, the result is false although Dest already holds the new
    // content.
    return PlatformFile().CopyFile(Dest, Src) && PlatformFile().DeleteFile(Src);
}

bool FFileManagerGeneric::MakeDirectory(const TCHAR* Path, bool Tree)
{
    return Tree ? PlatformFile().CreateDirectoryTree(Path) : PlatformFile().CreateDirectory(Path);
}

bool FFileManagerGeneric::DeleteDirectory(const TCHAR* Path, bool RequireExists, bool Tree)
{
    if (!PlatformFile().DirectoryExists(Path))
    {
        return !RequireExists;
    }
    return Tree ? PlatformFile().DeleteDirectoryRecursively(Path) : PlatformFile().DeleteDirectory(Path);
}

void FFileManagerGeneric::FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories)
{
    FString Pattern = Filename ? Filename : TEXT("");
    FPaths::NormalizeFilename(Pattern);
    FindMatching(FileNames, FPaths::GetPath(Pattern), FPaths::GetCleanFilename(Pattern), Files, Directories, false,
                 false);
}

void FFileManagerGeneric::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
    FString Extension = FileExtension ? FileExtension : TEXT("");
    Extension.RemoveFromStart(TEXT("*"));
    Extension.RemoveFromStart(TEXT("."));
    // "txt", ".txt" and "*.txt" all become "*.txt"; null, empty or "*" becomes "*", which takes
    // files of any name.
    const FString Wildcard = Extension.IsEmpty() ? FString(TEXT("*")) : TEXT("*.") + Extension;
    FindMatching(FoundFiles, Directory ? FString(Directory) : FString(), Wildcard, true, false, false, false);
}

void FFileManagerGeneric::FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory,
                                             const TCHAR* Filename, bool Files, bool Directories,
                                             bool bClearFileNames)
{
    if (bClearFileNames)
    {
        FileNames.Reset();
    }
    // The last argument asks for the visited paths instead of bare names, since a name alone would
    // not tell which subfolder it came from.
    FindMatching(FileNames, StartDirectory ? FString(StartDirectory) : FString(), Filename ? Filename : TEXT("*"),
                 Files, Directories, true, true);
}

FString FFileManagerGeneric::ConvertToRelativePath(const TCHAR* Filename)
{
    FString Path = Filename ? Filename : TEXT("");
    FPaths::NormalizeFilename(Path);
    if (FPaths::IsRelative(Path))
    {
        return Path;
    }
    // Only a path inside the program's folder is shortened: "../" chains to elsewhere would hold only while the
    // working folder is the program's, which the host does not promise.
    FString Collapsed = Path;
    const FString Base = FPlatformProcess::BaseDir();
    // With a Base of /app/, the path /app/Data/x.txt gives Data/x.txt. Collapsing comes first, or
    // /app/../etc/x would pass as a path inside the folder.
    if (FPaths::CollapseRelativeDirectories(Collapsed) && Collapsed.StartsWith(Base, ESearchCase::CaseSensitive))
    {
        return Collapsed.RightChop(Base.Len());
    }
    // A path that lies elsewhere goes back normalized but not collapsed.
    return Path;
}

FString FFileManagerGeneric::ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename)
{
    return PlatformFile().ConvertToAbsolutePathForExternalAppForRead(Filename);
}

FString FFileManagerGeneric::ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename)
{
    return PlatformFile().ConvertToAbsolutePathForExternalAppForWrite(Filename);
}

bool FFileManagerGeneric::WriteWholeFile(const TCHAR* Filename, const uint8* Data, int64 Size, uint32 WriteFlags)
{
    return Size >= 0 &&
           WriteWholeFileInPieces(Filename, [Data, Size](FWritePiece Write) { return Write(Data, Size); }, WriteFlags);
}

bool FFileManagerGeneric::WriteWholeFileInPieces(const TCHAR* Filename, TFunctionRef<bool(FWritePiece Write)> Produce,
                                                 uint32 WriteFlags)
{
    if (Filename == nullptr || *Filename == 0)
    {
        return false;
    }
    const std::string Target = ResolveWriteTarget(ToNativePath(Filename));
    struct stat Existing;
    const bool bExists = stat(Target.c_str(), &Existing) == 0;
    if (bExists && (S_ISDIR(Existing.st_mode) || (WriteFlags & FILEWRITE_NoReplaceExisting) ||
                    ((Existing.st_mode & S_IWUSR) == 0 && !(WriteFlags & FILEWRITE_EvenIfReadOnly))))
    {
        return false;
    }
    const size_t Slash = Target.rfind('/');
    if (Slash != std::string::npos && Slash > 0 && !CreateFolders(Target.substr(0, Slash)))
    {
        return false;
    }
    std::vector<uint8> Previous;
    if (bExists && (WriteFlags & FILEWRITE_Append) && !ReadExisting(Target, Previous))
    {
        return false;
    }
    std::string Temporary;
    const int Fd = CreateTemporaryBeside(Target, bExists ? int(Existing.st_mode & 07777) : 0666, Temporary);
    if (Fd < 0)
    {
        return false;
    }
    // The old file stays whole until the new one is complete on disk.
    bool bWritten = WriteAll(Fd, Previous.data(), int64(Previous.size())) &&
                    Produce([Fd](const uint8* Data, int64 Size) { return Size >= 0 && WriteAll(Fd, Data, Size); }) &&
                    fsync(Fd) == 0;
    if (bExists)
    {
        // The mode given to open was narrowed by the umask; the old file's own is restored.
        bWritten = fchmod(Fd, Existing.st_mode & 07777) == 0 && bWritten;
    }
    bWritten = close(Fd) == 0 && bWritten;
    if (!bWritten || rename(Temporary.c_str(), Target.c_str()) != 0)
    {
        unlink(Temporary.c_str());
        return false;
    }
    return true;
}

IFileManager& IFileManager::Get()
{
    // Built at the first call, and by one thread only, as C++ guarantees for a local static.
    static FFileManagerGeneric FileManager;
    return FileManager;
}
