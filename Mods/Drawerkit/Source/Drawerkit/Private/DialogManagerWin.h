/*
 * Declares the Windows implementation of the dialogs, used through the base class's virtual
 * methods. Opening and saving both go through one private method that a flag steers, while the
 * folder dialog is handled apart.
 */
#pragma once

#include "DialogManager.h"

// The dialogs over the Shell's common item dialogs.
class DialogManagerWin : public DialogManager
{
public:
    virtual bool OpenFileDialog(const FString& DialogTitle, const FString& DefaultPath, const FString& FileTypes,
                                bool AllowMultiSelect, TArray<FString>& OutFilenames) override;
    virtual bool SaveFileDialog(const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
                                const FString& FileTypes, bool AllowMultiSelect,
                                TArray<FString>& OutFilenames) override;
    virtual bool OpenDirectoryDialog(const FString& DialogTitle, const FString& DefaultPath, bool AllowMultiSelect,
                                     TArray<FString>& OutFolders) override;

private:
    // bSave picks the save or the open dialog. DefaultFile only matters when saving,
    // AllowMultiSelect only when opening; OutFilterIndex counts from zero.
    bool FileDialogShared(bool bSave, const FString& DialogTitle, const FString& DefaultPath,
                          const FString& DefaultFile, const FString& FileTypes, bool AllowMultiSelect,
                          TArray<FString>& OutFilenames, int32& OutFilterIndex);
};
