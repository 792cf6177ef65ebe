/*
 * Supplies the parts of IPlatformFile that can be built from its other operations. The
 * function-taking iterators wrap their callback in a visitor and pass it to the visitor overloads,
 * and the two find methods do the same with a visitor that collects matching files. Directory
 * trees are made by recursion over the parent path.
 */
#include "HAL/PlatformFile.h"

#include "ExtensionFilter.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"

namespace
{
    class FFunctionVisitor final : public IPlatformFile::FDirectoryVisitor
    {
    public:
        explicit FFunctionVisitor(IPlatformFile::FDirectoryVisitorFunc InFunction) : Function(InFunction) {}

        bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) override
        {
            return Function(FilenameOrDirectory, bIsDirectory);
        }

    private:
        IPlatformFile::FDirectoryVisitorFunc Function;
    };

    // Appends to the caller's array and never clears it, so earlier entries survive a search. The
    // array is held by reference and must outlive the visitor.
    class FFindFilesVisitor final : public IPlatformFile::FDirectoryVisitor
    {
    public:
        FFindFilesVisitor(TArray<FString>& InFoundFiles, const TCHAR* FileExtension)
            : FoundFiles(InFoundFiles), Extension(UE::HAL::Private::WantedExtension(FileExtension))
        {
        }

        bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) override
        {
            if (!bIsDirectory)
            {
                FString Path(FilenameOrDirectory);
                // An empty wanted extension accepts every file; otherwise the comparison ignores
                // case, so "TXT" matches "txt".
                if (Extension.IsEmpty() || FPaths::GetExtension(Path).Equals(Extension, ESearchCase::IgnoreCase))
                {
                    FoundFiles.Add(MoveTemp(Path));
                }
            }
            // A file that does not match must not stop the walk, so the result is true in either
            // case.
            return true;
        }

    private:
        TArray<FString>& FoundFiles;
        FString Extension;
    };
}

IPlatformFile& IPlatformFile::GetPlatformPhysical()
{
    return FPlatformFileManager::GetPhysicalPlatformFile();
}

bool IPlatformFile::IterateDirectory(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
    FFunctionVisitor Adapter(Visitor);
    return IterateDirectory(Directory, Adapter);
}

bool IPlatformFile::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
    FFunctionVisitor Adapter(Visitor);
    return IterateDirectoryRecursively(Directory, Adapter);
}

void IPlatformFile::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
    FFindFilesVisitor Visitor(FoundFiles, FileExtension);
    IterateDirectory(Directory, Visitor);
}

void IPlatformFile::FindFilesRecursively(TArray<FString>& FoundFiles, const TCHAR* Directory,
                                         const TCHAR* FileExtension)
{
    FFindFilesVisitor Visitor(FoundFiles, FileExtension);
    IterateDirectoryRecursively(Directory, Visitor);
}

// Creates missing parents first. For "a/b/c" where only "a" exists, the call for "a/b" finds "a"
// present and creates "a/b", then this call creates "a/b/c". An empty path gives false.
bool IPlatformFile::CreateDirectoryTree(const TCHAR* Directory)
{
    FString Path = Directory;
    FPaths::NormalizeDirectoryName(Path);
    if (Path.IsEmpty() || DirectoryExists(*Path))
    {
        return !Path.IsEmpty();
    }
    const FString Parent = FPaths::GetPath(Path);
    // The recursion ends at a path without a parent, or one that is its own parent.
    if (!Parent.IsEmpty() && Parent != Path && !CreateDirectoryTree(*Parent))
    {
        return false;
    }
    return CreateDirectory(*Path);
}

FString IPlatformFile::ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename)
{
    return FPaths::ConvertRelativePathToFull(Filename);
}

FString IPlatformFile::ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename)
{
    return FPaths::ConvertRelativePathToFull(Filename);
}
