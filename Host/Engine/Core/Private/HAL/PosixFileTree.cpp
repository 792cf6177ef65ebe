#include "PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace UE::HAL::Private
{
    namespace
    {
        // O_NOFOLLOW makes the open fail if the name has become a symbolic link since the folder
        // was read, so a walk or a delete cannot be led out of its tree.
        constexpr int FolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

        // Closes the stream and its descriptor on every way out.
        struct FFolderStream
        {
            // Takes ownership of Fd. A negative one gives a null Stream, so callers can pass the
            // result of open directly and test only Stream.
            explicit FFolderStream(int Fd) : Stream(Fd >= 0 ? fdopendir(Fd) : nullptr)
            {
                if (Fd >= 0 && Stream == nullptr)
                {
                    // fdopendir takes over the descriptor only when it succeeds; after a failure
                    // it must be closed here.
                    close(Fd);
                }
            }
            ~FFolderStream()
            {
                if (Stream)
                {
                    closedir(Stream);
                }
            }
            FFolderStream(const FFolderStream&) = delete;
            FFolderStream& operator=(const FFolderStream&) = delete;

            // Borrowed from the stream: it must not be closed by the caller, and Stream must not
            // be null.
            int Fd() const { return dirfd(Stream); }

            DIR* Stream;
        };

        void CloseIfOpen(int Fd)
        {
            if (Fd >= 0)
            {
                close(Fd);
            }
        }

        // The root of a walk: a link given as the folder itself is followed.
        int OpenRoot(const std::string& Path)
        {
            return open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }

        // Runs Walk over a source and a target folder, whose descriptors it takes; false if either did not open.
        template <typename FWalk>
        bool WithFolders(int SourceFd, int TargetFd, FWalk&& Walk)
        {
            if (SourceFd < 0 || TargetFd < 0)
            {
                CloseIfOpen(SourceFd);
                CloseIfOpen(TargetFd);
                return false;
            }
            return Walk(SourceFd, TargetFd);
        }

        bool IsDotName(const char* Name)
        {
            return Name[0] == '.' && (Name[1] == 0 || (Name[1] == '.' && Name[2] == 0));
        }

        EEntryKind KindOf(mode_t Mode)
        {
            if (S_ISREG(Mode))
            {
                return EEntryKind::File;
            }
            if (S_ISDIR(Mode))
            {
                return EEntryKind::Directory;
            }
            return S_ISLNK(Mode) ? EEntryKind::Link : EEntryKind::Other;
        }

        // The kind normally comes from the folder entry itself, which saves a stat for each name.
        // Some file systems report DT_UNKNOWN, and only then is the entry looked up. An entry that
        // cannot be looked up counts as Other.
        EEntryKind KindOf(int DirFd, const dirent& Entry)
        {
            switch (Entry.d_type)
            {
            case DT_REG:
                return EEntryKind::File;
            case DT_DIR:
                return EEntryKind::Directory;
            case DT_LNK:
                return EEntryKind::Link;
            case DT_UNKNOWN:
                break;
            default:
                return EEntryKind::Other;
            }
            struct stat Status;
            if (fstatat(DirFd, Entry.d_name, &Status, AT_SYMLINK_NOFOLLOW) != 0)
            {
                return EEntryKind::Other;
            }
            return KindOf(Status.st_mode);
        }

        bool LinksToDirectory(int DirFd, const char* Name)
        {
            struct stat Status;
            // Flags of 0 follow the link, unlike the lookup in KindOf. A link whose target is
            // missing gives false.
            return fstatat(DirFd, Name, &Status, 0) == 0 && S_ISDIR(Status.st_mode);
        }

        // The walks spell an entry as its folder's path as given, a '/' unless it ends in one, and the name.
        void AppendName(std::string& Path, const char* Name)
        {
            if (Path.empty() || Path.back() != '/')
            {
                Path += '/';
            }
            Path += Name;
        }

        // Path holds the folder's own path; it is extended for each entry and restored after.
        bool WalkFolder(int Fd, std::string& Path, bool bRecursive, const FTreeVisit& Visit)
        {
            FFolderStream Folder(Fd);
            if (Folder.Stream == nullptr)
            {
                return false;
            }
            const size_t FolderLength = Path.size();
            while (const dirent* Entry = readdir(Folder.Stream))
            {
                if (IsDotName(Entry->d_name))
                {
                    continue;
                }
                const EEntryKind Kind = KindOf(Folder.Fd(), *Entry);
                const bool bLinksToDirectory = Kind == EEntryKind::Link && LinksToDirectory(Folder.Fd(), Entry->d_name);
                AppendName(Path, Entry->d_name);
                bool bContinue = Visit(Path, Kind, bLinksToDirectory);
                if (bContinue && bRecursive && Kind == EEntryKind::Directory)
                {
                    const int Child = openat(Folder.Fd(), Entry->d_name, FolderOpenFlags);
                    // A folder that cannot be opened is listed but not entered, as find does.
                    bContinue = Child < 0 || WalkFolder(Child, Path, bRecursive, Visit);
                }
                Path.resize(FolderLength);
                if (!bContinue)
                {
                    return false;
                }
            }
            return true;
        }

        // Empties the folder but leaves the folder itself, which the caller removes by name
        // afterwards. Fd is closed on every way out.
        bool DeleteContents(int Fd)
        {
            FFolderStream Folder(Fd);
            if (Folder.Stream == nullptr)
            {
                return false;
            }
            // Names first: removing entries while reading the folder may skip some.
            std::vector<std::pair<std::string, bool>> Entries;
            while (const dirent* Entry = readdir(Folder.Stream))
            {
                if (!IsDotName(Entry->d_name))
                {
                    Entries.emplace_back(Entry->d_name, KindOf(Folder.Fd(), *Entry) == EEntryKind::Directory);
                }
            }
            for (const auto& [Name, bIsFolder] : Entries)
            {
                if (bIsFolder)
                {
                    const int Child = openat(Folder.Fd(), Name.c_str(), FolderOpenFlags);
                    // The order matters: AT_REMOVEDIR works like rmdir and fails unless the child
                    // has been emptied first.
                    if (Child < 0 || !DeleteContents(Child) || unlinkat(Folder.Fd(), Name.c_str(), AT_REMOVEDIR) != 0)
                    {
                        return false;
                    }
                }
                else if (unlinkat(Folder.Fd(), Name.c_str(), 0) != 0)
                {
                    return false;
                }
            }
            return true;
        }

        // Any entry at all, a link not followed: what a copy without overwriting leaves alone.
        bool IsTaken(int DirFd, const char* Name, struct stat& OutStatus)
        {
            return fstatat(DirFd, Name, &OutStatus, AT_SYMLINK_NOFOLLOW) == 0;
        }

        // The host's read-only test, on what a link points to as IsReadOnly sees it.
        bool IsReadOnlyAt(int DirFd, const char* Name)
        {
            struct stat Status;
            return fstatat(DirFd, Name, &Status, 0) == 0 && IsReadOnlyMode(Status.st_mode);
        }

        // Extends a path by one entry's name for as long as that entry is being copied.
        struct FNameScope
        {
            FNameScope(std::string& InPath, const char* Name) : Path(InPath), Length(InPath.size())
            {
                AppendName(Path, Name);
            }
            ~FNameScope() { Path.resize(Length); }
            FNameScope(const FNameScope&) = delete;
            FNameScope& operator=(const FNameScope&) = delete;

            std::string& Path;
            size_t Length;
        };

        // What one tree copy carries through its folders.
        struct FTreeCopy
        {
            struct FCreated
            {
                std::string Path;
                bool bIsFolder;
                // A new folder stays writable until the copy is done; then it takes this mode (-1: keep it).
                int FolderMode;
            };

            bool Report(bool bIsDirectory) const
            {
                return Options.Copied == nullptr || (*Options.Copied)(SourcePath, bIsDirectory);
            }

            void RecordMade(bool bIsFolder, int FolderMode = -1)
            {
                Made.push_back({TargetPath, bIsFolder, FolderMode});
            }

            // Deepest first both ways: a folder's mode may forbid reaching or changing what it holds.
            void Finish(bool bCopied)
            {
                for (auto Entry = Made.rbegin(); Entry != Made.rend(); ++Entry)
                {
                    if (!bCopied)
                    {
                        Entry->bIsFolder ? rmdir(Entry->Path.c_str()) : unlink(Entry->Path.c_str());
                    }
                    else if (Entry->FolderMode >= 0)
                    {
                        chmod(Entry->Path.c_str(), mode_t(Entry->FolderMode));
                    }
                }
            }

            const FTreeCopyOptions& Options;
            std::string SourcePath;
            std::string TargetPath;
            // In the order made.
            std::vector<FCreated> Made;
        };

        // The name is free, or taken and to be replaced under bOverwrite (never a folder or a read-only file).
        bool CopyLinkAt(int SourceFd, const char* Name, int TargetFd, bool bOverwrite, bool& bOutCreated)
        {
            std::vector<char> Target(PATH_MAX + 1);
            const ssize_t Length = readlinkat(SourceFd, Name, Target.data(), Target.size() - 1);
            if (Length < 0)
            {
                return false;
            }
            Target[size_t(Length)] = 0;
            if (symlinkat(Target.data(), TargetFd, Name) == 0)
            {
                bOutCreated = true;
                return true;
            }
            struct stat Existing;
            return errno == EEXIST && bOverwrite && IsTaken(TargetFd, Name, Existing) && !S_ISDIR(Existing.st_mode) &&
                   !IsReadOnlyAt(TargetFd, Name) && unlinkat(TargetFd, Name, 0) == 0 &&
                   symlinkat(Target.data(), TargetFd, Name) == 0;
        }

        // Whether the copy must be refused before it starts, by the same names and tests as the copy.
        bool IsBlocked(int SourceFd, int TargetFd, const FTreeCopyOptions& Options)
        {
            FFolderStream Source(SourceFd);
            bool bBlocked = Source.Stream == nullptr;
            while (const dirent* Entry = bBlocked ? nullptr : readdir(Source.Stream))
            {
                const char* Name = Entry->d_name;
                struct stat Target;
                if (IsDotName(Name) || !IsTaken(TargetFd, Name, Target))
                {
                    continue;
                }
                const EEntryKind Kind = KindOf(Source.Fd(), *Entry);
                if (Kind == EEntryKind::Directory && S_ISDIR(Target.st_mode))
                {
                    // A folder that cannot be read cannot be checked either.
                    bBlocked = !WithFolders(openat(Source.Fd(), Name, FolderOpenFlags),
                                            openat(TargetFd, Name, FolderOpenFlags), [&Options](int Inner, int Outer) {
                                                return !IsBlocked(Inner, Outer, Options);
                                            });
                }
                else
                {
                    const bool bReplaced = Options.bOverwrite && (Kind == EEntryKind::File || Kind == EEntryKind::Link);
                    bBlocked = Options.bRefuseTaken || (bReplaced && IsReadOnlyAt(TargetFd, Name));
                }
            }
            close(TargetFd);
            return bBlocked;
        }

        bool CopyContents(int SourceFd, int TargetFd, FTreeCopy& Copy);

        bool CopyFolderAt(int SourceFd, const char* Name, int TargetFd, FTreeCopy& Copy)
        {
            struct stat Status;
            if (fstatat(SourceFd, Name, &Status, AT_SYMLINK_NOFOLLOW) != 0)
            {
                return false;
            }
            if (mkdirat(TargetFd, Name, 0700) == 0)
            {
                Copy.RecordMade(true, int(Status.st_mode & 07777));
            }
            else if (errno != EEXIST)
            {
                return false;
            }
            return WithFolders(openat(SourceFd, Name, FolderOpenFlags), openat(TargetFd, Name, FolderOpenFlags),
                               [&Copy](int Inner, int Outer) { return CopyContents(Inner, Outer, Copy); }) &&
                   Copy.Report(true);
        }

        bool CopyContents(int SourceFd, int TargetFd, FTreeCopy& Copy)
        {
            FFolderStream Source(SourceFd);
            if (Source.Stream == nullptr)
            {
                close(TargetFd);
                return false;
            }
            const bool bOverwrite = Copy.Options.bOverwrite;
            bool bCopied = true;
            while (const dirent* Entry = bCopied ? readdir(Source.Stream) : nullptr)
            {
                const char* Name = Entry->d_name;
                if (IsDotName(Name))
                {
                    continue;
                }
                const FNameScope SourceEntry(Copy.SourcePath, Name);
                const FNameScope TargetEntry(Copy.TargetPath, Name);
                const EEntryKind Kind = KindOf(Source.Fd(), *Entry);
                struct stat Existing;
                if (Kind == EEntryKind::Directory)
                {
                    bCopied = CopyFolderAt(Source.Fd(), Name, TargetFd, Copy);
                }
                else if (Kind == EEntryKind::Other || (!bOverwrite && IsTaken(TargetFd, Name, Existing)))
                {
                    // Pipes, sockets and devices hold no data to copy; without overwriting, what is there is kept.
                }
                else
                {
                    bool bCreated = false;
                    bCopied = Kind == EEntryKind::File
                                  ? CopyFileAt(Source.Fd(), Name, TargetFd, Name, bOverwrite, &bCreated)
                                  : CopyLinkAt(Source.Fd(), Name, TargetFd, bOverwrite, bCreated);
                    if (bCreated)
                    {
                        Copy.RecordMade(false);
                    }
                    bCopied = bCopied && Copy.Report(false);
                }
            }
            close(TargetFd);
            return bCopied;
        }

        // The folder's own path: a trailing "/." or '/' names it as well.
        std::string WithoutTrailingDots(std::string Path)
        {
            while (Path.size() > 1 && (Path.back() == '/' || (Path.back() == '.' && Path[Path.size() - 2] == '/')))
            {
                Path.pop_back();
            }
            return Path;
        }

        // Resolves links and dot names to an absolute path. An empty result means failure, usually
        // because the path does not exist.
        std::string RealPath(const std::string& Path)
        {
            char* Resolved = realpath(Path.c_str(), nullptr);
            if (Resolved == nullptr)
            {
                return std::string();
            }
            std::string Result(Resolved);
            // With a null second argument realpath allocates the result by malloc, so it is
            // released with free.
            free(Resolved);
            return Result;
        }

        bool IsInside(const std::string& Inner, const std::string& Outer)
        {
            // The root is the one resolved path that ends in a slash, so the test for a following
            // slash below would not work for it.
            if (Outer == "/")
            {
                return true;
            }
            // The slash keeps a shared prefix from counting: "/a/bc" is not inside "/a/b", while
            // "/a/b/c" is.
            return Inner.size() > Outer.size() && Inner.compare(0, Outer.size(), Outer) == 0 &&
                   Inner[Outer.size()] == '/';
        }
    }

    bool WalkTree(const std::string& Root, bool bRecursive, const FTreeVisit& Visit)
    {
        std::string Path = Root;
        return WalkFolder(OpenRoot(Root), Path, bRecursive, Visit);
    }

    bool DeleteTree(const std::string& Path)
    {
        struct stat Status;
        if (lstat(Path.c_str(), &Status) != 0)
        {
            return false;
        }
        if (!S_ISDIR(Status.st_mode))
        {
            // A link given as the folder: the link goes, what it points to stays.
            return S_ISLNK(Status.st_mode) && unlink(Path.c_str()) == 0;
        }
        return DeleteContents(open(Path.c_str(), FolderOpenFlags)) && RemoveFolder(Path);
    }

    bool RemoveFolder(const std::string& Path)
    {
        return rmdir(WithoutTrailingDots(Path).c_str()) == 0;
    }

    bool CopyTree(const std::string& Destination, const std::string& Source, const FTreeCopyOptions& Options)
    {
        FTreeCopy Copy{Options, Source, Destination, {}};
        std::vector<std::string> MadeFolders;
        bool bCopied = CreateFolders(Destination, &MadeFolders);
        for (const std::string& Folder : MadeFolders)
        {
            Copy.Made.push_back({Folder, true, -1});
        }
        bCopied = bCopied && !AreSameOrNested(Source, Destination);
        if (bCopied && (Options.bOverwrite || Options.bRefuseTaken))
        {
            bCopied = WithFolders(OpenRoot(Source), OpenRoot(Destination), [&Options](int SourceFd, int TargetFd) {
                return !IsBlocked(SourceFd, TargetFd, Options);
            });
        }
        bCopied = bCopied && WithFolders(OpenRoot(Source), OpenRoot(Destination), [&Copy](int SourceFd, int TargetFd) {
                      return CopyContents(SourceFd, TargetFd, Copy);
                  });
        Copy.Finish(bCopied);
        return bCopied;
    }

    bool AreSameOrNested(const std::string& FolderA, const std::string& FolderB)
    {
        const std::string RealA = RealPath(FolderA);
        const std::string RealB = RealPath(FolderB);
        // An unresolved path counts as nested, so a caller that refuses nested folders refuses
        // this case too.
        if (RealA.empty() || RealB.empty())
        {
            return true;
        }
        return RealA == RealB || IsInside(RealA, RealB) || IsInside(RealB, RealA);
    }
}
