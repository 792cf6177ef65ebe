/*
 * Gives access to local files and directories: tests, sizes, time stamps, the read-only flag,
 * moving, deleting and listing. Callers name a place by a directory type and a path, and
 * getCleanDirectory turns the pair into the path that is used on disk. The result then goes to the
 * engine's path helpers, platform file or file manager, whose answer is mostly returned unchanged.
 * No state is kept between calls, so the methods can be called in whatever order the caller needs.
 */
#include "FileFunctionsFTPClient.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "QuaylinkLocalPath.h"

namespace
{
    // Looked up on each call instead of being cached, so a platform file layered on top later is
    // used as well.
    IPlatformFile& PlatformFile()
    {
        return FPlatformFileManager::Get().GetPlatformFile();
    }
}

UFileFunctionsFTPClient::UFileFunctionsFTPClient(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

// The one place where a directory type and path become a disk path; a change here moves the target
// of the other methods that take a directory type.
FString UFileFunctionsFTPClient::getCleanDirectory(EFileFunctionsFTPClientDirectoryType directoryType,
                                                   const FString& path)
{
    // The type is reduced to a bool: E_ad gives true, and the remaining types give false.
    return QuaylinkLocalPath(directoryType == EFileFunctionsFTPClientDirectoryType::E_ad, path);
}

bool UFileFunctionsFTPClient::fileExists(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath)
{
    return FPaths::FileExists(getCleanDirectory(directoryType, filePath));
}

bool UFileFunctionsFTPClient::directoryExists(EFileFunctionsFTPClientDirectoryType directoryType, const FString& path)
{
    return FPaths::DirectoryExists(getCleanDirectory(directoryType, path));
}

int64 UFileFunctionsFTPClient::fileSize(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath)
{
    // The temporary string lives until the end of the full expression, so the pointer taken from
    // it stays valid during the call. The size is -1 when the file does not exist.
    return PlatformFile().FileSize(*getCleanDirectory(directoryType, filePath));
}

FString UFileFunctionsFTPClient::getFilenameOnDisk(EFileFunctionsFTPClientDirectoryType directoryType,
                                                   const FString& filePath)
{
    return PlatformFile().GetFilenameOnDisk(*getCleanDirectory(directoryType, filePath));
}

FDateTime UFileFunctionsFTPClient::getTimeStamp(EFileFunctionsFTPClientDirectoryType directoryType,
                                                const FString& filePath)
{
    return PlatformFile().GetTimeStamp(*getCleanDirectory(directoryType, filePath));
}

void UFileFunctionsFTPClient::setTimeStamp(EFileFunctionsFTPClientDirectoryType directoryType,
                                           const FString& filePath, FDateTime DateTime)
{
    PlatformFile().SetTimeStamp(*getCleanDirectory(directoryType, filePath), DateTime);
}

FDateTime UFileFunctionsFTPClient::getAccessTimeStamp(EFileFunctionsFTPClientDirectoryType directoryType,
                                                      const FString& filePath)
{
    return PlatformFile().GetAccessTimeStamp(*getCleanDirectory(directoryType, filePath));
}

bool UFileFunctionsFTPClient::isReadOnly(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath)
{
    return PlatformFile().IsReadOnly(*getCleanDirectory(directoryType, filePath));
}

bool UFileFunctionsFTPClient::setReadOnly(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                                          bool bNewReadOnlyValue)
{
    return PlatformFile().SetReadOnly(*getCleanDirectory(directoryType, filePath), bNewReadOnlyValue);
}

bool UFileFunctionsFTPClient::moveFile(EFileFunctionsFTPClientDirectoryType directoryTypeTo,
                                       const FString& filePathTo,
                                       EFileFunctionsFTPClientDirectoryType directoryTypeFrom,
                                       const FString& filePathFrom)
{
    // The destination comes first, as in the engine's own MoveFile; swapping the pairs would move
    // the wrong file. Each side has its own directory type, so a move can cross from one base
    // directory to another.
    return PlatformFile().MoveFile(*getCleanDirectory(directoryTypeTo, filePathTo),
                                   *getCleanDirectory(directoryTypeFrom, filePathFrom));
}

bool UFileFunctionsFTPClient::deleteFile(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath)
{
    return PlatformFile().DeleteFile(*getCleanDirectory(directoryType, filePath));
}

bool UFileFunctionsFTPClient::createDirectory(EFileFunctionsFTPClientDirectoryType directoryType, const FString& path)
{
    // Makes a single level, so the parent must exist already.
    return PlatformFile().CreateDirectory(*getCleanDirectory(directoryType, path));
}

bool UFileFunctionsFTPClient::deleteDirectory(EFileFunctionsFTPClientDirectoryType directoryType,
                                              const FString& filePath)
{
    // Not recursive: a directory that still has content is not removed.
    return PlatformFile().DeleteDirectory(*getCleanDirectory(directoryType, filePath));
}

void UFileFunctionsFTPClient::getAllFilesFromDirectory(EFileFunctionsFTPClientDirectoryType directoryType,
                                                       const FString& filePath, int32& count, TArray<FString>& files,
                                                       TArray<FString>& filePaths, const FString& fileType,
                                                       bool listFiles, bool listDirectories)
{
    if (filePath.IsEmpty())
    {
        return;
    }
    files.Empty();
    filePaths.Empty();
    // Two forms of the directory are needed: this resolved one for searching the disk, and the
    // caller's one for building the returned paths.
    const FString Directory = getCleanDirectory(directoryType, filePath);
    // The listed paths keep the caller's own form, so they are relative exactly when it was.
    FString CallersDirectory = filePath;
    // Drops a trailing slash, so that joining with a slash below does not double it: "Logs/"
    // becomes "Logs", and a found a.txt is listed as "Logs/a.txt".
    FPaths::NormalizeDirectoryName(CallersDirectory);
    if (!FPaths::DirectoryExists(Directory))
    {
        return;
    }
    // The file type is used as a wildcard pattern such as "*.txt", and an empty one matches every
    // name.
    const FString Pattern = Directory + TEXT("/") + (fileType.IsEmpty() ? FString(TEXT("*")) : fileType);
    // Finds bare names in this one directory without descending into subdirectories.
    IFileManager::Get().FindFiles(files, *Pattern, listFiles, listDirectories);
    for (const FString& Name : files)
    {
        // Entries are added in the order of files, so the same index in both arrays means the same
        // entry.
        filePaths.Add(CallersDirectory + TEXT("/") + Name);
    }
    count = files.Num();
}
