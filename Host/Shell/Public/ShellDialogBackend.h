#pragma once

// Host API: what shows the Shell's file dialogs. The dialog objects gather what native code set on them into a
// request and hand it to the process's backend when shown: by default the desktop backend, which runs zenity;
// tests put a scripted backend in its place.

#include "CoreMinimal.h"
#include "ShObjIdl.h"
#include "Templates/SharedPointer.h"

struct FShellDialogFilter
{
    FString Name;
    FString Spec;
};

struct FShellDialogRequest
{
    bool bSave = false;
    FILEOPENDIALOGOPTIONS Options = 0;
    FString Title;
    // Where the dialog starts; empty for the backend's choice.
    FString Folder;
    FString FileName;
    TArray<FShellDialogFilter> Filters;
    // 1-based, as SetFileTypeIndex takes it.
    UINT FileTypeIndex = 1;
    HWND Owner = nullptr;
};

struct FShellDialogResponse
{
    enum class EOutcome : uint8
    {
        Accepted,
        Cancelled,
        // The dialog could not be shown.
        Failed,
    };

    EOutcome Outcome = EOutcome::Cancelled;
    TArray<FString> Paths;
    // 1-based file type the user left chosen; 0 when the dialog does not tell.
    UINT FileTypeIndex = 0;
};

class SHELL_API IShellDialogBackend
{
public:
    virtual ~IShellDialogBackend() = default;
    virtual FShellDialogResponse Show(const FShellDialogRequest& Request) = 0;
};

// Answers with prepared responses in order (Cancelled once they run out) and keeps every request it was shown.
class SHELL_API FScriptedShellDialogBackend final : public IShellDialogBackend
{
public:
    FShellDialogResponse Show(const FShellDialogRequest& Request) override;

    void Answer(FShellDialogResponse Response);
    void AnswerPaths(const TArray<FString>& Paths, UINT FileTypeIndex = 0);

    TArray<FShellDialogRequest> Requests;

private:
    TArray<FShellDialogResponse> Pending;
};

// Shows the dialog with zenity, given its arguments one by one; Failed when zenity is missing or breaks.
class SHELL_API FZenityShellDialogBackend final : public IShellDialogBackend
{
public:
    FShellDialogResponse Show(const FShellDialogRequest& Request) override;

    // The arguments zenity gets for the request.
    static TArray<FString> BuildArguments(const FShellDialogRequest& Request);
};

struct SHELL_API FShellDialogs
{
    static IShellDialogBackend& GetBackend();
    // The backend must outlive its use; Reset goes back to the desktop backend.
    static void SetBackend(IShellDialogBackend& Backend);
    static void ResetBackend();
};
