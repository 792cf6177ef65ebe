/*
 * Gives the fallback answers for a platform without native dialogs and finds the window that real
 * dialogs should belong to. The three dialog methods ignore their arguments, leave the output
 * arrays untouched and return false, which a caller cannot tell from a cancelled dialog. An
 * override calls GetOSWindowHandle when it shows its dialog.
 */
#include "DialogManager.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Widgets/SWindow.h"

bool DialogManager::OpenFileDialog(const FString& /*DialogTitle*/, const FString& /*DefaultPath*/,
                                   const FString& /*FileTypes*/, bool /*AllowMultiSelect*/,
                                   TArray<FString>& /*OutFilenames*/)
{
    return false;
}

bool DialogManager::SaveFileDialog(const FString& /*DialogTitle*/, const FString& /*DefaultPath*/,
                                   const FString& /*DefaultFile*/, const FString& /*FileTypes*/,
                                   bool /*AllowMultiSelect*/, TArray<FString>& /*OutFilenames*/)
{
    return false;
}

bool DialogManager::OpenDirectoryDialog(const FString& /*DialogTitle*/, const FString& /*DefaultPath*/,
                                        bool /*AllowMultiSelect*/, TArray<FString>& /*OutFolders*/)
{
    return false;
}

// Walks from engine to viewport to Slate window to native window and tests each before using it;
// only a missing engine is logged.
void* DialogManager::GetOSWindowHandle() const
{
    if (GEngine == nullptr)
    {
        UE_LOG(LogTemp, Error, TEXT("DialogManager::GetOSWindowHandle(): GEngine is NULL"));
        return nullptr;
    }
    // Any missing link leaves the dialog without an owner; it still opens.
    if (GEngine->GameViewport == nullptr)
    {
        return nullptr;
    }
    const TSharedPtr<SWindow> Window = GEngine->GameViewport->GetWindow();
    if (!Window.IsValid())
    {
        return nullptr;
    }
    const TSharedPtr<FGenericWindow> NativeWindow = Window->GetNativeWindow();
    return NativeWindow.IsValid() ? NativeWindow->GetOSWindowHandle() : nullptr;
}
