#include "PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace UE::HAL::Private
{
    namespace
    {
        // Atomic because threads may copy at the same time; with the process id in the name it
        // keeps their temporary files apart.
        std::atomic<uint64> TemporaryCounter{0};

        bool CopyBytes(int SourceFd, int TargetFd, int64 Size)
        {
            // The kernel copies without a trip through user memory where the file systems allow it.
            int64 Left = Size;
            while (Left > 0)
            {
                // Null offsets make the call advance both file positions, so the loop below can
                // carry on exactly where this one stops.
                const ssize_t Copied = copy_file_range(SourceFd, nullptr, TargetFd, nullptr, size_t(Left), 0);
                if (Copied > 0)
                {
                    Left -= Copied;
                    continue;
                }
                if (Copied == 0)
                {
                    // The source ended early (it shrank meanwhile): what is there is copied.
                    return true;
                }
                if (errno == EINTR)
                {
                    continue;
                }
                // These errors mean that this kind of copy is not available for the two files, so
                // plain reads and writes take over. Others are real failures.
                if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                {
                    return false;
                }
                break;
            }
            static constexpr size_t BufferSize = 1 << 17;
            // At 128 KiB the buffer is kept off the stack, and each thread has its own. A file of
            // 300000 bytes normally takes reads of 131072, 131072 and 37856.
            static thread_local uint8 Buffer[BufferSize];
            while (Left > 0)
            {
                const ssize_t Read = read(SourceFd, Buffer, BufferSize);
                if (Read < 0 && errno == EINTR)
                {
                    continue;
                }
                if (Read <= 0)
                {
                    return Read == 0;
                }
                if (!WriteAll(TargetFd, Buffer, Read))
                {
                    return false;
                }
                Left -= Read;
            }
            return true;
        }

        // "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
        std::string FolderOf(const std::string& Path)
        {
            const size_t Slash = Path.rfind('/');
            if (Slash == std::string::npos)
            {
                return ".";
            }
            return Slash == 0 ? "/" : Path.substr(0, Slash);
        }

        std::string NameOf(const std::string& Path)
        {
            const size_t Slash = Path.rfind('/');
            return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
        }

        // The full copy is written to a temporary file beside the target, so the rename never crosses devices.
        bool ReplaceAt(int SourceFd, const struct stat& Source, int TargetDirFd, const char* TargetName)
        {
            const std::string Folder = FolderOf(TargetName) + "/";
            std::string TemporaryName;
            int TargetFd = -1;
            for (int Attempt = 0; Attempt < 100 && TargetFd < 0; ++Attempt)
            {
                TemporaryName = Folder + ".copy." + std::to_string(getpid()) + "." +
                                std::to_string(TemporaryCounter++) + ".tmp";
                TargetFd = openat(TargetDirFd, TemporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                  Source.st_mode & 07777);
                if (TargetFd < 0 && errno != EEXIST)
                {
                    return false;
                }
            }
            if (TargetFd < 0)
            {
                return false;
            }
            const bool bCopied = CopyBytes(SourceFd, TargetFd, Source.st_size);
            const bool bClosed = close(TargetFd) == 0;
            if (!bCopied || !bClosed || renameat(TargetDirFd, TemporaryName.c_str(), TargetDirFd, TargetName) != 0)
            {
                unlinkat(TargetDirFd, TemporaryName.c_str(), 0);
                return false;
            }
            return true;
        }
    }

    bool WriteAll(int Fd, const uint8* Data, int64 Size)
    {
        while (Size > 0)
        {
            // write may take fewer bytes than asked, so the rest is offered again from where it
            // stopped.
            const ssize_t Written = write(Fd, Data, size_t(Size));
            if (Written < 0 && errno == EINTR)
            {
                continue;
            }
            if (Written <= 0)
            {
                return false;
            }
            Data += Written;
            Size -= Written;
        }
        return true;
    }

    bool CopyFileAt(int SourceDirFd, const char* SourceName, int TargetDirFd, const char* TargetName, bool bReplace,
                    bool* bOutCreated)
    {
        const int SourceFd = openat(SourceDirFd, SourceName, O_RDONLY | O_CLOEXEC);
        if (SourceFd < 0)
        {
            return false;
        }
        struct stat Source;
        struct stat Target;
        bool bCopied = false;
        if (fstat(SourceFd, &Source) == 0 && S_ISREG(Source.st_mode))
        {
            if (fstatat(TargetDirFd, TargetName, &Target, 0) == 0)
            {
                // The same file under another name, through a hard or a symbolic link: copying would empty it.
                const bool bSameFile = Target.st_dev == Source.st_dev && Target.st_ino == Source.st_ino;
                // A read-only file is refused, as the engine's own platform refuses to copy onto one.
                bCopied = bReplace && !bSameFile && !S_ISDIR(Target.st_mode) && !IsReadOnlyMode(Target.st_mode) &&
                          ReplaceAt(SourceFd, Source, TargetDirFd, TargetName);
            }
            else if (errno == ENOENT)
            {
                const int TargetFd = openat(TargetDirFd, TargetName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                            Source.st_mode & 07777);
                if (TargetFd >= 0)
                {
                    bCopied = CopyBytes(SourceFd, TargetFd, Source.st_size);
                    bCopied = close(TargetFd) == 0 && bCopied;
                    if (!bCopied)
                    {
                        unlinkat(TargetDirFd, TargetName, 0);
                    }
                    else if (bOutCreated != nullptr)
                    {
                        *bOutCreated = true;
                    }
                }
            }
        }
        close(SourceFd);
        return bCopied;
    }

    // Returns an open descriptor that the caller has to close, or -1. For "/x/a.txt" the name is
    // "/x/.a.txt." followed by the process id, the counter and ".tmp", in the target's own folder
    // so that a rename can put it in place.
    int CreateTemporaryBeside(const std::string& Target, int Mode, std::string& OutTemporaryPath)
    {
        const std::string Prefix = FolderOf(Target) + "/." + NameOf(Target) + ".";
        for (int Attempt = 0; Attempt < 100; ++Attempt)
        {
            OutTemporaryPath = Prefix + std::to_string(getpid()) + "." + std::to_string(TemporaryCounter++) + ".tmp";
            const int Fd = open(OutTemporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
            // Only a name clash is worth another attempt; other errors would come back with each
            // new name.
            if (Fd >= 0 || errno != EEXIST)
            {
                return Fd;
            }
        }
        return -1;
    }

    bool MoveWithoutReplacing(const std::string& To, const std::string& From)
    {
        struct stat Source;
        struct stat Existing;
        // lstat does not follow links, so even a dangling symbolic link at To counts as an
        // existing name.
        if (lstat(From.c_str(), &Source) != 0 || lstat(To.c_str(), &Existing) == 0)
        {
            return false;
        }
        if (renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0)
        {
            return true;
        }
        // Directories are left out because they cannot be hard linked.
        if (errno == EINVAL && !S_ISDIR(Source.st_mode))
        {
            // A file system without the no-replace rename: a hard link refuses an existing name as well.
            if (link(From.c_str(), To.c_str()) == 0)
            {
                return unlink(From.c_str()) == 0;
            }
        }
        // Only a regular file is copied across devices; directories and links fail here.
        if (errno != EXDEV || !S_ISREG(Source.st_mode))
        {
            return false;
        }
        // Across devices: the source goes only once its copy is complete.
        const int SourceFd = open(From.c_str(), O_RDONLY | O_CLOEXEC);
        if (SourceFd < 0)
        {
            return false;
        }
        const int TargetFd = open(To.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Source.st_mode & 07777);
        // fsync puts the data on disk before the source is deleted, so a crash in between should
        // not lose both.
        bool bCopied = TargetFd >= 0 && CopyBytes(SourceFd, TargetFd, Source.st_size) && fsync(TargetFd) == 0;
        if (TargetFd >= 0)
        {
            const timespec Times[2] = {Source.st_atim, Source.st_mtim};
            // Carries over the access and modification times, as a rename would have kept them.
            futimens(TargetFd, Times);
            bCopied = close(TargetFd) == 0 && bCopied;
        }
        close(SourceFd);
        if (!bCopied)
        {
            // To is removed only if this call created it; a failed exclusive open may mean that
            // someone else's file is there.
            if (TargetFd >= 0)
            {
                unlink(To.c_str());
            }
            return false;
        }
        return unlink(From.c_str()) == 0;
    }

    bool CreateFolders(const std::string& Path, std::vector<std::string>* OutCreated)
    {
        struct stat Status;
        if (Path.empty() || stat(Path.c_str(), &Status) == 0)
        {
            return !Path.empty() && S_ISDIR(Status.st_mode);
        }
        for (size_t Slash = Path.find('/', 1); ; Slash = Path.find('/', Slash + 1))
        {
            const std::string Part = Path.substr(0, Slash);
            if (!Part.empty() && mkdir(Part.c_str(), 0777) == 0)
            {
                if (OutCreated != nullptr)
                {
                    OutCreated->push_back(Part);
                }
            }
            else if (!Part.empty() && errno != EEXIST)
            {
                return false;
            }
            if (Slash == std::string::npos)
            {
                break;
            }
        }
        return stat(Path.c_str(), &Status) == 0 && S_ISDIR(Status.st_mode);
    }
}
