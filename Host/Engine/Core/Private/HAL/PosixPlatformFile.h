#pragma once

// The physical platform file layer over POSIX.

#include "HAL/PlatformFile.h"

namespace UE::HAL::Private
{
    struct FTreeCopyOptions;
}

class FPosixPlatformFile final : public IPlatformFile
{
public:
    const TCHAR* GetName() const override { return TEXT("PhysicalFile"); }

    bool FileExists(const TCHAR* Filename) override;
    int64 FileSize(const TCHAR* Filename) override;
    bool DeleteFile(const TCHAR* Filename) override;
    bool IsReadOnly(const TCHAR* Filename) override;
    // Fails if To exists already, unlike CopyFile, which replaces it.
    bool MoveFile(const TCHAR* To, const TCHAR* From) override;
    bool SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue) override;
    FDateTime GetTimeStamp(const TCHAR* Filename) override;
    // Has no result, so a caller that must know whether the time was set has to read it back.
    void SetTimeStamp(const TCHAR* Filename, FDateTime DateTime) override;
    FDateTime GetAccessTimeStamp(const TCHAR* Filename) override;
    FString GetFilenameOnDisk(const TCHAR* Filename) override;

    // Returns a new handle that the caller must delete, which closes the file, or null on failure.
    IFileHandle* OpenRead(const TCHAR* Filename, bool bAllowWrite = false) override;
    IFileHandle* OpenWrite(const TCHAR* Filename, bool bAppend = false, bool bAllowRead = false) override;

    bool DirectoryExists(const TCHAR* Directory) override;
    bool CreateDirectory(const TCHAR* Directory) override;
    bool DeleteDirectory(const TCHAR* Directory) override;

    FFileStatData GetStatData(const TCHAR* FilenameOrDirectory) override;

    bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) override;
    bool IterateDirectoryStat(const TCHAR* Directory, FDirectoryStatVisitor& Visitor) override;
    bool IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor) override;

    // Filtered on the native path, so only the files kept become strings.
    void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension) override;
    void FindFilesRecursively(TArray<FString>& FoundFiles, const TCHAR* Directory,
                              const TCHAR* FileExtension) override;

    bool DeleteDirectoryRecursively(const TCHAR* Directory) override;
    bool CreateDirectoryTree(const TCHAR* Directory) override;
    bool CopyFile(const TCHAR* To, const TCHAR* From, EPlatformFileRead ReadFlags = EPlatformFileRead::None,
                  EPlatformFileWrite WriteFlags = EPlatformFileWrite::None) override;
    bool CopyDirectoryTree(const TCHAR* DestinationDirectory, const TCHAR* Source,
                           bool bOverwriteAllExisting) override;
    bool CopyDirectoryTreeForMove(const TCHAR* DestinationDirectory, const TCHAR* Source, bool bOverwriteAllExisting,
                                  FDirectoryVisitor& Copied) override;

private:
    bool CopyTreeWith(const TCHAR* DestinationDirectory, const TCHAR* Source,
                      const UE::HAL::Private::FTreeCopyOptions& Options);
    bool Walk(const TCHAR* Directory, bool bRecursive, FDirectoryVisitor& Visitor);
    void CollectFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension,
                      bool bRecursive);
};
