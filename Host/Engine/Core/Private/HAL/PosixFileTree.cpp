/*
 * Walks, deletes and copies folder trees through open folder descriptors. Each level opens its
 * children by name relative to its own descriptor and hands the new descriptor to the next call,
 * which closes it. Entries are sorted into kinds without following links, so recursion enters real
 * folders only and a link is handled as an entry of its own. Deleting and copying stop at the
 * first failure and leave what was done so far in place. AreSameOrNested compares resolved paths,
 * so a caller can rule out a copy into itself beforehand.
 */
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
                // A root given as "/" or "/tmp/" already ends in a slash: "/tmp/" and "/tmp" both
                // give "/tmp/x".
                if (Path.empty() || Path.back() != '/')
                {
                    Path += '/';
                }
                Path += Entry->d_name;
                bool bContinue = Visit(Path, Kind, bLinksToDirectory);
                if (bContinue && bRecursive && Kind == EEntryKind::Directory)
                {
                    const int Child = openat(Folder.Fd(), Entry->d_name, FolderOpenFlags);
                    // A folder that cannot be opened is listed but not entered, as find does.
                    bContinue = Child < 0 || WalkFolder(Child, Path, bRecursive, Visit);
                }
                // Cuts off the name and any slash added with it, so the next entry starts from the
                // folder's own path again. Nested calls share this one string and rely on it.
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

        // Copies the link's text, not what it points to, so a relative link is resolved from its
        // new place.
        bool CopyLinkAt(int SourceFd, const char* Name, int TargetFd, bool bOverwrite)
        {
            std::vector<char> Target(PATH_MAX + 1);
            // readlinkat writes no terminating zero, so one byte is held back for the one added
            // below.
            const ssize_t Length = readlinkat(SourceFd, Name, Target.data(), Target.size() - 1);
            if (Length < 0)
            {
                return false;
            }
            Target[size_t(Length)] = 0;
            if (symlinkat(Target.data(), TargetFd, Name) == 0)
            {
                return true;
            }
            struct stat Existing;
            // errno must be tested first, while it still belongs to symlinkat; fstatat may change
            // it.
            if (errno != EEXIST || fstatat(TargetFd, Name, &Existing, AT_SYMLINK_NOFOLLOW) != 0)
            {
                return false;
            }
            if (!bOverwrite)
            {
                return true;
            }
            // symlinkat cannot replace an entry, so the old one is removed first. A real folder in
            // the way is never replaced by a link.
            return !S_ISDIR(Existing.st_mode) && unlinkat(TargetFd, Name, 0) == 0 &&
                   symlinkat(Target.data(), TargetFd, Name) == 0;
        }

        bool CopyContents(int SourceFd, int TargetFd, bool bOverwrite);

        // The folder is made writable for the copy and given the source's permissions once it is full.
        bool CopyFolderAt(int SourceFd, const char* Name, int TargetFd, bool bOverwrite)
        {
            struct stat Status;
            if (fstatat(SourceFd, Name, &Status, AT_SYMLINK_NOFOLLOW) != 0)
            {
                return false;
            }
            // A source folder with mode 0555 would refuse new entries if that mode were set now,
            // so the copy starts with 0700.
            const bool bCreated = mkdirat(TargetFd, Name, 0700) == 0;
            if (!bCreated && errno != EEXIST)
            {
                return false;
            }
            const int ChildSource = openat(SourceFd, Name, FolderOpenFlags);
            const int ChildTarget = openat(TargetFd, Name, FolderOpenFlags);
            if (ChildSource < 0 || ChildTarget < 0)
            {
                CloseIfOpen(ChildSource);
                CloseIfOpen(ChildTarget);
                return false;
            }
            // Both descriptors now belong to CopyContents and must not be used or closed here
            // again. That is why the permissions below are set by name.
            const bool bCopied = CopyContents(ChildSource, ChildTarget, bOverwrite);
            // A folder that was there before keeps its own permissions. The mask drops the file
            // type bits: 040755 becomes 0755.
            if (bCreated)
            {
                fchmodat(TargetFd, Name, Status.st_mode & 07777, 0);
            }
            return bCopied;
        }

        // Calls CopyFolderAt for each subfolder, which calls back here one level down. Closes both
        // descriptors on every way out: the source through the stream, the target by hand.
        bool CopyContents(int SourceFd, int TargetFd, bool bOverwrite)
        {
            FFolderStream Source(SourceFd);
            if (Source.Stream == nullptr)
            {
                close(TargetFd);
                return false;
            }
            bool bCopied = true;
            // bCopied is tested before the next entry is read, so the first failure ends the loop
            // and still reaches the close of TargetFd.
            while (const dirent* Entry = bCopied ? readdir(Source.Stream) : nullptr)
            {
                const char* Name = Entry->d_name;
                if (IsDotName(Name))
                {
                    continue;
                }
                switch (KindOf(Source.Fd(), *Entry))
                {
                case EEntryKind::Directory:
                    bCopied = CopyFolderAt(Source.Fd(), Name, TargetFd, bOverwrite);
                    break;
                case EEntryKind::File:
                    // Without overwriting, a file that is there already is kept as it is.
                    bCopied = (!bOverwrite && faccessat(TargetFd, Name, F_OK, AT_SYMLINK_NOFOLLOW) == 0) ||
                              CopyFileAt(Source.Fd(), Name, TargetFd, Name, bOverwrite);
                    break;
                case EEntryKind::Link:
                    bCopied = CopyLinkAt(Source.Fd(), Name, TargetFd, bOverwrite);
                    break;
                case EEntryKind::Other:
                    // Pipes, sockets and devices hold no data to copy.
                    break;
                }
            }
            close(TargetFd);
            return bCopied;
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
        // Opened without O_NOFOLLOW: a root that is itself a link to a folder is walked, though
        // links below it are not entered.
        return WalkFolder(open(Root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), Path, bRecursive, Visit);
    }

    // Accepts a folder or a link; a regular file is refused. After a failure part of the tree may
    // already be gone.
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
        return DeleteContents(open(Path.c_str(), FolderOpenFlags)) && rmdir(Path.c_str()) == 0;
    }

    bool CopyTree(const std::string& Destination, const std::string& Source, bool bOverwrite)
    {
        const int SourceFd = open(Source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int TargetFd = open(Destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (SourceFd < 0 || TargetFd < 0)
        {
            CloseIfOpen(SourceFd);
            CloseIfOpen(TargetFd);
            return false;
        }
        return CopyContents(SourceFd, TargetFd, bOverwrite);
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
