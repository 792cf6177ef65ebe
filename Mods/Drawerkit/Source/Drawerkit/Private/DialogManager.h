#pragma once

#include "CoreMinimal.h"

// The native open, save and folder dialogs of a platform. This base has none: every dialog answers false.
class DialogManager
{
public:
    virtual ~DialogManager() = default;

    virtual bool OpenFileDialog(const FString& DialogTitle, const FString& DefaultPath, const FString& FileTypes,
                                bool AllowMultiSelect, TArray<FString>& OutFilenames);
    virtual bool SaveFileDialog(const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
                                const FString& FileTypes, bool AllowMultiSelect, TArray<FString>& OutFilenames);
    virtual bool OpenDirectoryDialog(const FString& DialogTitle, const FString& DefaultPath, bool AllowMultiSelect,
                                     TArray<FString>& OutFolders);

protected:
    // The game window's native handle, to own the dialogs; null when there is none.
    void* GetOSWindowHandle() const;
};
