/*
 * Holds the two backends that answer a dialog request and the switch between them. The scripted
 * one records requests and replays queued answers; the zenity one turns the request into
 * arguments, runs the program and reads its exit code and output. CurrentBackend is shared by the
 * whole process, and null stands for the desktop backend. It is looked up on each GetBackend call,
 * so a switch takes effect with the next dialog shown.
 */
#include "ShellDialogBackend.h"

#include "HAL/PlatformProcess.h"

namespace
{
    IShellDialogBackend* CurrentBackend = nullptr;

    FZenityShellDialogBackend& DesktopBackend()
    {
        // Built on first use, so a process that only uses a scripted backend never makes one.
        static FZenityShellDialogBackend Backend;
        return Backend;
    }

    constexpr int32 ZenityAccepted = 0;
    constexpr int32 ZenityCancelled = 1;
}

FShellDialogResponse FScriptedShellDialogBackend::Show(const FShellDialogRequest& Request)
{
    // Recorded before the queue is checked, so requests that find no prepared answer are kept too.
    Requests.Add(Request);
    if (Pending.Num() == 0)
    {
        return FShellDialogResponse();
    }
    // Copied out first, because RemoveAt destroys the element.
    FShellDialogResponse Response = Pending[0];
    Pending.RemoveAt(0);
    return Response;
}

void FScriptedShellDialogBackend::Answer(FShellDialogResponse Response)
{
    Pending.Add(MoveTemp(Response));
}

void FScriptedShellDialogBackend::AnswerPaths(const TArray<FString>& Paths, UINT FileTypeIndex)
{
    FShellDialogResponse Response;
    Response.Outcome = FShellDialogResponse::EOutcome::Accepted;
    Response.Paths = Paths;
    Response.FileTypeIndex = FileTypeIndex;
    Answer(MoveTemp(Response));
}

// Each entry reaches zenity as one argument, so titles and paths with spaces need no quoting.
TArray<FString> FZenityShellDialogBackend::BuildArguments(const FShellDialogRequest& Request)
{
    TArray<FString> Arguments = {TEXT("--file-selection")};
    if (!Request.Title.IsEmpty())
    {
        Arguments.Add(TEXT("--title=") + Request.Title);
    }
    if (Request.Options & FOS_PICKFOLDERS)
    {
        Arguments.Add(TEXT("--directory"));
    }
    if (Request.Options & FOS_ALLOWMULTISELECT)
    {
        // One path a line: names hold '|' far more often than line breaks.
        Arguments.Add(TEXT("--multiple"));
        Arguments.Add(TEXT("--separator=\n"));
    }
    if (Request.bSave)
    {
        Arguments.Add(TEXT("--save"));
        Arguments.Add(TEXT("--confirm-overwrite"));
    }
    if (!Request.Folder.IsEmpty() || !Request.FileName.IsEmpty())
    {
        FString Start = Request.Folder;
        if (!Start.IsEmpty() && !Start.EndsWith(TEXT("/")))
        {
            // The slash joins folder and name: 'Saved' and 'A.txt' give 'Saved/A.txt'. Without a
            // name it stays at the end, which makes zenity open the folder itself rather than
            // select it inside its parent.
            Start += TEXT("/");
        }
        Arguments.Add(TEXT("--filename=") + Start + Request.FileName);
    }
    // zenity starts on its first filter, so the chosen one goes first and the rest follow in order.
    TArray<FShellDialogFilter> Ordered = Request.Filters;
    // From 1-based to 0-based. With filters A, B, C, index 3 gives Chosen 2 and the order C, A, B.
    // Index 1 gives 0 and index 0 gives -1; both leave the order alone, as does an index past the
    // end.
    const int32 Chosen = int32(Request.FileTypeIndex) - 1;
    if (Chosen > 0 && Chosen < Ordered.Num())
    {
        const FShellDialogFilter First = Ordered[Chosen];
        Ordered.RemoveAt(Chosen);
        Ordered.Insert(First, 0);
    }
    for (const FShellDialogFilter& Filter : Ordered)
    {
        TArray<FString> Patterns;
        // Windows separates patterns with ';', zenity with spaces: name 'Images' with
        // '*.png;*.jpg' becomes 'Images | *.png *.jpg'. Empty pieces are dropped.
        Filter.Spec.ParseIntoArray(Patterns, TEXT(";"), true);
        Arguments.Add(TEXT("--file-filter=") + Filter.Name + TEXT(" | ") + FString::Join(Patterns, TEXT(" ")));
    }
    if (Request.Owner != nullptr)
    {
        Arguments.Add(FString::Printf(TEXT("--attach=%llu"), static_cast<unsigned long long>(UPTRINT(Request.Owner))));
    }
    return Arguments;
}

FShellDialogResponse FZenityShellDialogBackend::Show(const FShellDialogRequest& Request)
{
    FShellDialogResponse Response;
    // Starts at a value that is neither of the known exit codes.
    int32 ReturnCode = -1;
    FString StdOut;
    if (!FPlatformProcess::ExecProcessArguments(TEXT("zenity"), BuildArguments(Request), &ReturnCode, &StdOut))
    {
        Response.Outcome = FShellDialogResponse::EOutcome::Failed;
        return Response;
    }
    if (ReturnCode != ZenityAccepted)
    {
        Response.Outcome = ReturnCode == ZenityCancelled ? FShellDialogResponse::EOutcome::Cancelled
                                                         : FShellDialogResponse::EOutcome::Failed;
        return Response;
    }
    // Splits on the separator BuildArguments asked for. Dropping empty pieces also removes the
    // line break zenity ends its output with, so 'a\nb\n' gives two paths.
    StdOut.ParseIntoArray(Response.Paths, TEXT("\n"), true);
    Response.Outcome = FShellDialogResponse::EOutcome::Accepted;
    // zenity does not tell which filter was left chosen; it is the one it started on.
    Response.FileTypeIndex = Request.Filters.Num() > 0 ? Request.FileTypeIndex : 0;
    return Response;
}

IShellDialogBackend& FShellDialogs::GetBackend()
{
    return CurrentBackend ? *CurrentBackend : DesktopBackend();
}

void FShellDialogs::SetBackend(IShellDialogBackend& Backend)
{
    CurrentBackend = &Backend;
}

void FShellDialogs::ResetBackend()
{
    CurrentBackend = nullptr;
}
