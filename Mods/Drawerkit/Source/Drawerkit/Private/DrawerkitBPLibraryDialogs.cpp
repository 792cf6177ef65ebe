/*
 * Lets callers pick files and folders through the dialog manager that the Drawerkit module owns.
 * Each call looks the manager up, has it show one dialog, and returns false when there is no
 * manager, the user cancels or nothing usable was chosen. The single-choice calls for opening are
 * built on the multi-choice ones and take the first entry.
 */
#include "DrawerkitBPLibrary.h"

#include "DialogManager.h"
#include "Drawerkit.h"
#include "Modules/ModuleManager.h"

namespace
{
    DialogManager* GetDialogManager()
    {
        // The module pointer is null when the module is not loaded, and the manager is null after
        // shutdown; both end in the same log message. The module deletes the manager, so callers
        // must not keep or delete the pointer.
        FDrawerkitModule* Module = FModuleManager::GetModulePtr<FDrawerkitModule>(TEXT("Drawerkit"));
        DialogManager* Manager = Module ? Module->ActiveDialogManager : nullptr;
        if (Manager == nullptr)
        {
            UE_LOG(DrawerkitLog, Error, TEXT("Drawerkit does not currently support this platform."));
        }
        return Manager;
    }
}

bool UDrawerkitBPLibrary::OpenFileMultiSelectDialog(TArray<FString>& FilePaths, const FString& DialogTitle,
                                                    const FString& DefaultPath, bool AllowMultiSelect,
                                                    const FString& FileTypes)
{
    DialogManager* Manager = GetDialogManager();
    return Manager != nullptr &&
           Manager->OpenFileDialog(DialogTitle, DefaultPath, FileTypes, AllowMultiSelect, FilePaths) &&
           FilePaths.Num() > 0;
}

bool UDrawerkitBPLibrary::OpenFileSelectDialog(FString& FilePath, const FString& DialogTitle,
                                               const FString& DefaultPath, const FString& FileTypes)
{
    TArray<FString> FilePaths;
    if (!OpenFileMultiSelectDialog(FilePaths, DialogTitle, DefaultPath, false, FileTypes))
    {
        return false;
    }
    // Index 0 exists, because the call above returns true only with at least one path in the list.
    FilePath = FilePaths[0];
    return true;
}

bool UDrawerkitBPLibrary::OpenFolderMultiSelectDialog(TArray<FString>& Directories, const FString& DialogTitle,
                                                      const FString& DefaultPath)
{
    DialogManager* Manager = GetDialogManager();
    TArray<FString> Chosen;
    if (Manager == nullptr || !Manager->OpenDirectoryDialog(DialogTitle, DefaultPath, true, Chosen))
    {
        return false;
    }
    for (FString& Folder : Chosen)
    {
        // With a slash added, an empty entry would turn into the root folder, so it is skipped.
        if (Folder.IsEmpty())
        {
            continue;
        }
        // "../Saves" becomes "../Saves/", while "C:/" already ends in a slash and stays as it is.
        if (!Folder.EndsWith(TEXT("/"), ESearchCase::IgnoreCase))
        {
            Folder += TEXT("/");
        }
        Directories.Add(MoveTemp(Folder));
    }
    return Directories.Num() > 0;
}

bool UDrawerkitBPLibrary::OpenFolderSelectDialog(FString& FolderPath, const FString& DialogTitle,
                                                 const FString& DefaultPath)
{
    TArray<FString> Directories;
    if (!OpenFolderMultiSelectDialog(Directories, DialogTitle, DefaultPath))
    {
        return false;
    }
    FolderPath = Directories[0];
    return true;
}

bool UDrawerkitBPLibrary::OpenSaveFileDialog(FString& SaveToPath, const FString& DialogTitle,
                                             const FString& DefaultPath, const FString& DefaultFileName,
                                             const FString& FileTypes)
{
    DialogManager* Manager = GetDialogManager();
    TArray<FString> Paths;
    // An empty path counts as no choice, and SaveToPath then keeps its old value.
    if (Manager == nullptr || !Manager->SaveFileDialog(DialogTitle, DefaultPath, DefaultFileName, FileTypes, false,
                                                       Paths) ||
        Paths.Num() == 0 || Paths[0].IsEmpty())
    {
        return false;
    }
    SaveToPath = Paths[0];
    return true;
}
