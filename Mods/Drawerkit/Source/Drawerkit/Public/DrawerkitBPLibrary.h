#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Misc/DateTime.h"

#include "DrawerkitBPLibrary.generated.h"

USTRUCT(BlueprintType)
struct DRAWERKIT_API FPathProperties
{
    GENERATED_BODY()

    UPROPERTY(BlueprintReadOnly, Category = "Drawerkit")
    FDateTime CreationDate;

    UPROPERTY(BlueprintReadOnly, Category = "Drawerkit")
    FDateTime AccessDate;

    UPROPERTY(BlueprintReadOnly, Category = "Drawerkit")
    FDateTime ModificationDate;

    // 2 GiB and more reads as the int32 maximum rather than wrapping negative.
    UPROPERTY(BlueprintReadOnly, Category = "Drawerkit")
    int32 FileSizeBytes = 0;

    UPROPERTY(BlueprintReadOnly, Category = "Drawerkit")
    bool isDirectory = false;

    UPROPERTY(BlueprintReadOnly, Category = "Drawerkit")
    bool isReadOnly = false;

    FPathProperties() = default;
    FPathProperties(FDateTime InCreationDate, FDateTime InAccessDate, FDateTime InModificationDate,
                    int64 InFileSizeBytes, bool bInIsDirectory, bool bInIsReadOnly);
};

// Files, folders, paths, whole text files, native dialogs and programs for scripts. The file functions never log:
// they answer false, and write their out parameters only on success.
UCLASS()
class DRAWERKIT_API UDrawerkitBPLibrary : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    UDrawerkitBPLibrary(const FObjectInitializer& ObjectInitializer);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Files")
    static bool VerifyFile(const FString& PathToFile);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Folders")
    static bool VerifyDirectory(const FString& PathToDirectory);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Folders")
    static bool VerifyAndCreateDirectory(const FString& PathToDirectory, bool CreateDirectory);

    // Refuses a destination that is the source itself, by any name.
    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Files")
    static bool CopyFile(const FString& PathToFile, const FString& DestinationFilePath);

    // Never replaces an existing destination.
    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Files")
    static bool MoveFile(const FString& PathToFile, const FString& DestinationFilePath);

    // The file stays in its folder: a name with a separator, "." or ".." is refused.
    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Files")
    static bool RenameFile(const FString& PathToFile, const FString& NewFileName);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Files")
    static bool DeleteFile(const FString& PathToFile);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Folders")
    static bool DeleteDirectory(const FString& PathToDirectory);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Folders")
    static bool CopyDirectory(const FString& PathToDirectory, const FString& NewPathToDirectory, bool AllowOvewrite);

    // The source goes only after all of it was copied; without AllowOvewrite a file already at the destination
    // refuses the whole move before anything changes.
    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Folders")
    static bool MoveDirectory(const FString& PathToDirectory, const FString& NewPathToDirectory, bool AllowOvewrite);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Folders")
    static void OpenDirectory(const FString& Path);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Folders")
    static bool GetFilesInDirectory(TArray<FString>& Files, const FString& PathToDirectory,
                                    const FString& ExtensionFilter, bool OnlyReturnFilenames);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Folders")
    static bool GetFilesRecursivelyInDirectory(TArray<FString>& Files, const FString& PathToDirectory,
                                               const FString& ExtensionFilter, bool OnlyReturnFilenames);

    // For native callers.
    static bool GetFoldersInDirectory(TArray<FString>& Folders, const FString& Path);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Paths")
    static FString GetFileExtension(const FString& Path);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Paths")
    static FString GetFileName(const FString& Path, bool IncludeExtension);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Paths")
    static FString GetFilePath(const FString& Path);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Properties")
    static bool GetFileOrDirectoryProperties(FPathProperties& Properties, const FString& Path);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Properties")
    static bool GetFileOrDirectorySize(int32& FileSizeBytes, const FString& Path);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Text")
    static bool LoadTextFileToStringArray(TArray<FString>& FileContent, const FString& PathToFile);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Text")
    static bool LoadTextFileToString(FString& FileContent, const FString& PathToFile);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Text")
    static bool SaveStringArrayToFile(const FString& PathToFile, const TArray<FString>& FileContent);

    // Keeps the file's lines, line endings, byte-order mark and encoding as they were.
    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Text")
    static bool AppendStringArrayToFile(const FString& PathToFile, const TArray<FString>& FileContent,
                                        bool AppendFileToStringArray);

    // InsertAtIndex from 0 to the file's line count; outside that nothing is written. Keeps the file as
    // AppendStringArrayToFile does.
    UFUNCTION(BlueprintPure, Category = "Drawerkit|Text")
    static bool InsertStringArrayToFile(const FString& PathToFile, const TArray<FString>& FileContent,
                                        int32 InsertAtIndex);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Dialogs")
    static bool OpenFileMultiSelectDialog(TArray<FString>& FilePaths, const FString& DialogTitle,
                                          const FString& DefaultPath, bool AllowMultiSelect, const FString& FileTypes);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Dialogs")
    static bool OpenFileSelectDialog(FString& FilePath, const FString& DialogTitle, const FString& DefaultPath,
                                     const FString& FileTypes);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Dialogs")
    static bool OpenFolderMultiSelectDialog(TArray<FString>& Directories, const FString& DialogTitle,
                                            const FString& DefaultPath);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Dialogs")
    static bool OpenFolderSelectDialog(FString& FolderPath, const FString& DialogTitle, const FString& DefaultPath);

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Dialogs")
    static bool OpenSaveFileDialog(FString& SaveToPath, const FString& DialogTitle, const FString& DefaultPath,
                                   const FString& DefaultFileName, const FString& FileTypes);

    // Arguments are split by the platform's quote rule and reach the program as they are, never through a
    // shell. True even when the launch failed, which shows as ProcessID -1.
    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Processes")
    static bool CreateProcess(const FString& PathToExecutable, const FString& Arguments, bool LaunchDetached,
                              bool LaunchedHidden, bool LaunchReallyHidden, int32 PriorityModifier,
                              bool UseWorkingDirectory, const FString& WorkingDirectory, int32& ProcessID);

    UFUNCTION(BlueprintPure, Category = "Drawerkit|Processes")
    static FString GetProcessName(int32 ProcessID);

    // An id of 0 or below is never running.
    UFUNCTION(BlueprintPure, Category = "Drawerkit|Processes")
    static bool IsProcessRunning(int32 ProcessID);
};
