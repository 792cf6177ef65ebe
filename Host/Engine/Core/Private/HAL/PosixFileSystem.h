#pragma once

// The system calls under the platform file layer and the file manager, on native (UTF-8) paths.

#include "CoreTypes.h"

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace UE::HAL::Private
{
    enum class EEntryKind : uint8
    {
        File,
        Directory,
        // A symbolic link; bLinksToDirectory tells what it points to.
        Link,
        Other,
    };

    // Pre-order, never through a symbolic link. Visit returns false to stop; then WalkTree returns false too.
    using FTreeVisit = std::function<bool(const std::string& Path, EEntryKind Kind, bool bLinksToDirectory)>;
    bool WalkTree(const std::string& Root, bool bRecursive, const FTreeVisit& Visit);

    // The host's read-only test: no write permission for the owner.
    inline bool IsReadOnlyMode(mode_t Mode)
    {
        return (Mode & S_IWUSR) == 0;
    }

    bool DeleteTree(const std::string& Path);
    // Only an empty folder. A trailing "/." names the folder itself, as on the engine's own platform.
    bool RemoveFolder(const std::string& Path);

    // Hears each source entry whose copy is complete, a folder after what it holds; false stops the copy.
    using FCopiedVisit = std::function<bool(const std::string& SourcePath, bool bIsDirectory)>;
    struct FTreeCopyOptions
    {
        bool bOverwrite = false;
        // Refuse, before anything changes, when an entry of any kind stands at a name the copy would write (a
        // folder that a folder merges into excepted). Without it such a name is skipped.
        bool bRefuseTaken = false;
        const FCopiedVisit* Copied = nullptr;
    };
    // Creates the destination. Refused for folders that are the same or nested, and under bOverwrite when a
    // read-only file stands where a copy would replace it. A refused or failed copy removes what it created;
    // files it replaced stay replaced.
    bool CopyTree(const std::string& Destination, const std::string& Source, const FTreeCopyOptions& Options);
    // The two folders are the same or one lies inside the other, also through links; both must exist.
    bool AreSameOrNested(const std::string& FolderA, const std::string& FolderB);

    // Copies a regular file's bytes and permissions. An existing target is replaced through a temporary file
    // beside it with bReplace, else left alone and the copy fails. Refuses a target that is the source itself or
    // read-only. bOutCreated tells whether the target is a new file.
    bool CopyFileAt(int SourceDirFd, const char* SourceName, int TargetDirFd, const char* TargetName, bool bReplace,
                    bool* bOutCreated = nullptr);

    // A new file beside Target that nobody else uses: "<folder>/.<name>.<unique>.tmp", opened for writing.
    // Returns its descriptor, or -1.
    int CreateTemporaryBeside(const std::string& Target, int Mode, std::string& OutTemporaryPath);
    // Writes all the bytes; false on any short or failed write.
    bool WriteAll(int Fd, const uint8* Data, int64 Size);
    // Moves From to To only if To does not exist, also across devices.
    bool MoveWithoutReplacing(const std::string& To, const std::string& From);
    // The folders of the path that are missing, created from the top; OutCreated, if given, hears each one made.
    bool CreateFolders(const std::string& Path, std::vector<std::string>* OutCreated = nullptr);
}
