#include "DrawerkitBPLibrary.h"

#include "DrawerkitTextFile.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Templates/Function.h"

#include <algorithm>
#include <climits>

namespace
{
    IPlatformFile& PlatformFile()
    {
        // Fetched on each call rather than kept, because layers can be added to the platform file
        // chain at run time.
        return FPlatformFileManager::Get().GetPlatformFile();
    }

    bool FindFiles(TArray<FString>& Files, const FString& PathToDirectory, const FString& ExtensionFilter,
                   bool OnlyReturnFilenames, bool bRecursive)
    {
        if (!PlatformFile().DirectoryExists(*PathToDirectory))
        {
            return false;
        }
        TArray<FString> Found;
        if (bRecursive)
        {
            PlatformFile().FindFilesRecursively(Found, *PathToDirectory, *ExtensionFilter);
        }
        else
        {
            PlatformFile().FindFiles(Found, *PathToDirectory, *ExtensionFilter);
        }
        // A folder with no matches gives the same answer as a missing folder, and Files keeps its
        // old content.
        if (Found.Num() == 0)
        {
            return false;
        }
        if (OnlyReturnFilenames)
        {
            for (FString& Path : Found)
            {
                // Drops the extension as well as the folder: "D:/In/map.txt" becomes "map".
                Path = FPaths::GetBaseFilename(Path, true);
            }
        }
        Files = MoveTemp(Found);
        return true;
    }

    // The source entries whose copies are complete, in the order a move may delete them.
    class FCopiedEntries final : public IPlatformFile::FDirectoryVisitor
    {
    public:
        bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) override
        {
            Entries.Emplace(FilenameOrDirectory, bIsDirectory);
            return true;
        }

        TArray<TPair<FString, bool>> Entries;
    };

    // IndexOf picks the line the new ones go before, given the file's line count.
    bool InsertLines(const FString& PathToFile, const TArray<FString>& FileContent,
                     TFunctionRef<int32(int32 NumLines)> IndexOf)
    {
        FDrawerkitTextFile File;
        if (!PlatformFile().FileExists(*PathToFile) || !File.Load(PathToFile))
        {
            return false;
        }
        const int32 Index = IndexOf(File.NumLines());
        if (Index < 0 || Index > File.NumLines())
        {
            return false;
        }
        File.InsertLines(Index, FileContent);
        return File.Save(PathToFile);
    }
}

// Sizes are held in 32 bits and clamped rather than wrapped: a file of 3,000,000,000 bytes is
// reported as 2,147,483,647.
FPathProperties::FPathProperties(FDateTime InCreationDate, FDateTime InAccessDate, FDateTime InModificationDate,
                                 int64 InFileSizeBytes, bool bInIsDirectory, bool bInIsReadOnly)
    : CreationDate(InCreationDate), AccessDate(InAccessDate), ModificationDate(InModificationDate),
      FileSizeBytes(int32(std::clamp<int64>(InFileSizeBytes, INT_MIN, INT_MAX))),
      isDirectory(bInIsDirectory), isReadOnly(bInIsReadOnly)
{
}

UDrawerkitBPLibrary::UDrawerkitBPLibrary(const FObjectInitializer& ObjectInitializer)
    : UBlueprintFunctionLibrary(ObjectInitializer)
{
}

bool UDrawerkitBPLibrary::VerifyFile(const FString& PathToFile)
{
    return PlatformFile().FileExists(*PathToFile);
}

bool UDrawerkitBPLibrary::VerifyDirectory(const FString& PathToDirectory)
{
    return PlatformFile().DirectoryExists(*PathToDirectory);
}

bool UDrawerkitBPLibrary::VerifyAndCreateDirectory(const FString& PathToDirectory, bool CreateDirectory)
{
    if (PlatformFile().DirectoryExists(*PathToDirectory))
    {
        return true;
    }
    if (!CreateDirectory)
    {
        return false;
    }
    // Missing parent folders are made too. The answer comes from looking at the disk again, not
    // from the result of this call.
    PlatformFile().CreateDirectoryTree(*PathToDirectory);
    return PlatformFile().DirectoryExists(*PathToDirectory);
}

bool UDrawerkitBPLibrary::CopyFile(const FString& PathToFile, const FString& DestinationFilePath)
{
    // The platform call takes the destination first, the reverse of this method's order. The flags
    // let others keep writing to the source and read the new file while the copy runs.
    return PlatformFile().FileExists(*PathToFile) &&
           PlatformFile().CopyFile(*DestinationFilePath, *PathToFile, EPlatformFileRead::AllowWrite,
                                   EPlatformFileWrite::AllowRead);
}

bool UDrawerkitBPLibrary::MoveFile(const FString& PathToFile, const FString& DestinationFilePath)
{
    return PlatformFile().FileExists(*PathToFile) && PlatformFile().MoveFile(*DestinationFilePath, *PathToFile);
}

bool UDrawerkitBPLibrary::RenameFile(const FString& PathToFile, const FString& NewFileName)
{
    // The new name must be a single path part, since a separator or ".." would lead to another
    // folder. "D:/In/a.txt" with "b.txt" becomes "D:/In/b.txt".
    if (NewFileName.IsEmpty() || NewFileName == TEXT(".") || NewFileName == TEXT("..") ||
        NewFileName.Contains(TEXT("/")) || NewFileName.Contains(TEXT("\\")))
    {
        return false;
    }
    return MoveFile(PathToFile, FPaths::Combine(FPaths::GetPath(PathToFile), NewFileName));
}

bool UDrawerkitBPLibrary::DeleteFile(const FString& PathToFile)
{
    return PlatformFile().FileExists(*PathToFile) && PlatformFile().DeleteFile(*PathToFile);
}

bool UDrawerkitBPLibrary::DeleteDirectory(const FString& PathToDirectory)
{
    // Removes the folder with everything in it, not just an empty one.
    return PlatformFile().DirectoryExists(*PathToDirectory) &&
           PlatformFile().DeleteDirectoryRecursively(*PathToDirectory);
}

bool UDrawerkitBPLibrary::CopyDirectory(const FString& PathToDirectory, const FString& NewPathToDirectory,
                                        bool AllowOvewrite)
{
    // The tree copy creates the target folder itself, so that a refused or failed copy can take it away again.
    return PlatformFile().DirectoryExists(*PathToDirectory) &&
           PlatformFile().CopyDirectoryTree(*NewPathToDirectory, *PathToDirectory, AllowOvewrite);
}

bool UDrawerkitBPLibrary::MoveDirectory(const FString& PathToDirectory, const FString& NewPathToDirectory,
                                        bool AllowOvewrite)
{
    // Without overwriting, the copy refuses a tree that has anything in its way, since whatever it skipped would
    // be lost with the source. Only entries that were copied are deleted: anything else keeps the source folder,
    // and the move fails.
    FCopiedEntries Copied;
    if (!PlatformFile().DirectoryExists(*PathToDirectory) ||
        !PlatformFile().CopyDirectoryTreeForMove(*NewPathToDirectory, *PathToDirectory, AllowOvewrite, Copied))
    {
        return false;
    }
    for (const TPair<FString, bool>& Entry : Copied.Entries)
    {
        if (Entry.Value)
        {
            PlatformFile().DeleteDirectory(*Entry.Key);
        }
        else
        {
            PlatformFile().DeleteFile(*Entry.Key);
        }
    }
    return PlatformFile().DeleteDirectory(*PathToDirectory);
}

void UDrawerkitBPLibrary::OpenDirectory(const FString& Path)
{
    // The file browser takes the folder in Windows' own spelling, as one argument.
    if (PlatformFile().DirectoryExists(*Path))
    {
        FString BrowserPath = Path;
        BrowserPath.ReplaceCharInline(TEXT('/'), TEXT('\\'));
        FPlatformProcess::ExploreFolder(*BrowserPath);
    }
}

bool UDrawerkitBPLibrary::GetFilesInDirectory(TArray<FString>& Files, const FString& PathToDirectory,
                                              const FString& ExtensionFilter, bool OnlyReturnFilenames)
{
    return FindFiles(Files, PathToDirectory, ExtensionFilter, OnlyReturnFilenames, false);
}

bool UDrawerkitBPLibrary::GetFilesRecursivelyInDirectory(TArray<FString>& Files, const FString& PathToDirectory,
                                                         const FString& ExtensionFilter, bool OnlyReturnFilenames)
{
    return FindFiles(Files, PathToDirectory, ExtensionFilter, OnlyReturnFilenames, true);
}

bool UDrawerkitBPLibrary::GetFoldersInDirectory(TArray<FString>& Folders, const FString& Path)
{
    TArray<FString> Found;
    // The two flags ask for folders and not files.
    IFileManager::Get().FindFiles(Found, *Path, false, true);
    if (Found.Num() == 0)
    {
        return false;
    }
    Folders = MoveTemp(Found);
    return true;
}

FString UDrawerkitBPLibrary::GetFileExtension(const FString& Path)
{
    return FPaths::GetExtension(Path, false);
}

FString UDrawerkitBPLibrary::GetFileName(const FString& Path, bool IncludeExtension)
{
    return IncludeExtension ? FPaths::GetCleanFilename(Path) : FPaths::GetBaseFilename(Path, true);
}

FString UDrawerkitBPLibrary::GetFilePath(const FString& Path)
{
    return FPaths::GetPath(Path);
}

bool UDrawerkitBPLibrary::GetFileOrDirectoryProperties(FPathProperties& Properties, const FString& Path)
{
    if (!PlatformFile().DirectoryExists(*Path) && !PlatformFile().FileExists(*Path))
    {
        return false;
    }
    // The path can vanish between the test and the read; a failed read is no set of zero properties.
    const FFileStatData Stat = PlatformFile().GetStatData(*Path);
    if (!Stat.bIsValid)
    {
        return false;
    }
    Properties = FPathProperties(Stat.CreationTime, Stat.AccessTime, Stat.ModificationTime, Stat.FileSize,
                                 Stat.bIsDirectory, Stat.bIsReadOnly);
    return true;
}

bool UDrawerkitBPLibrary::GetFileOrDirectorySize(int32& FileSizeBytes, const FString& Path)
{
    FPathProperties Properties;
    if (!GetFileOrDirectoryProperties(Properties, Path))
    {
        return false;
    }
    // Comes from the 32-bit size field, so anything larger is reported as 2,147,483,647.
    FileSizeBytes = Properties.FileSizeBytes;
    return true;
}

bool UDrawerkitBPLibrary::LoadTextFileToStringArray(TArray<FString>& FileContent, const FString& PathToFile)
{
    TArray<FString> Lines;
    // A file that yields no lines counts as a failure, just like one that is missing or
    // unreadable.
    if (!PlatformFile().FileExists(*PathToFile) || !FFileHelper::LoadFileToStringArray(Lines, *PathToFile) ||
        Lines.Num() == 0)
    {
        return false;
    }
    FileContent = MoveTemp(Lines);
    return true;
}

bool UDrawerkitBPLibrary::LoadTextFileToString(FString& FileContent, const FString& PathToFile)
{
    TArray<FString> Lines;
    if (!LoadTextFileToStringArray(Lines, PathToFile))
    {
        return false;
    }
    FString Text;
    // The text is rebuilt from the lines, so the file's own line endings are lost and the last
    // line ends in a newline it may not have had: lines "a" and "b" give "a\nb\n".
    for (const FString& Line : Lines)
    {
        Text += Line;
        Text += TEXT("\n");
    }
    FileContent = MoveTemp(Text);
    return true;
}

bool UDrawerkitBPLibrary::SaveStringArrayToFile(const FString& PathToFile, const TArray<FString>& FileContent)
{
    // Write flags of 0 replace an existing file rather than adding to it. AutoDetect picks a
    // Unicode encoding only when the text does not fit plain ANSI.
    return FFileHelper::SaveStringArrayToFile(FileContent, *PathToFile, FFileHelper::EEncodingOptions::AutoDetect,
                                              &IFileManager::Get(), 0);
}

bool UDrawerkitBPLibrary::AppendStringArrayToFile(const FString& PathToFile, const TArray<FString>& FileContent,
                                                  bool AppendFileToStringArray)
{
    // True puts the new lines at index 0, so the file's old content follows them; false uses the
    // line count, so they go last.
    return InsertLines(PathToFile, FileContent,
                       [AppendFileToStringArray](int32 NumLines) { return AppendFileToStringArray ? 0 : NumLines; });
}

bool UDrawerkitBPLibrary::InsertStringArrayToFile(const FString& PathToFile, const TArray<FString>& FileContent,
                                                  int32 InsertAtIndex)
{
    // The line count is ignored here because InsertLines does the range check, which also turns
    // down negative values.
    return InsertLines(PathToFile, FileContent, [InsertAtIndex](int32) { return InsertAtIndex; });
}
