/*
 * Formats what asynchronous FTP nodes broadcast into lines that tests can compare. The handlers
 * fall into four shapes: a bare message, a listing, a file transfer and a directory download; the
 * last three share a formatter each. A handler passes the name of the node's event, not its own,
 * and appends the result to Events, so broadcasts from several nodes land in one sequence.
 */
#include "QuaylinkNodeRecorder.h"

namespace
{
    // Brackets keep an empty result visible and apart from the message: no entries with "Not
    // connected." gives "OnFail [] Not connected.", while two entries show as "[a|b]".
    FString ListLine(const TCHAR* Event, const TArray<FString>& Result, const FString& Message)
    {
        return FString::Printf(TEXT("%s [%s] %s"), Event, *FString::Join(Result, TEXT("|")), *Message);
    }

    // The quotes show where a message starts and ends even when it is empty. Fixed two decimals
    // keep float noise out of comparisons, but a speed of 0.004 reads as 0.00.
    FString TransferLine(const TCHAR* Event, const FString& Message, float MegabyteLeft, float MegabyteSent,
                         int32 Percent, float Speed)
    {
        return FString::Printf(TEXT("%s '%s' %.2f %.2f %d %.2f"), Event, *Message, MegabyteLeft, MegabyteSent,
                               Percent, Speed);
    }

    // The four integers are files to download, files downloaded, overall percent and the current
    // file's percent, in that order: "OnFileProgress '' 4 1 25 50 'a.txt' 2.00" is one of four
    // files done and the next one half way.
    FString DirectoryLine(const TCHAR* Event, const FString& Message, int32 ToDownload, int32 Downloaded,
                          int32 Percent, int32 FilePercent, const FString& File, float Speed)
    {
        return FString::Printf(TEXT("%s '%s' %d %d %d %d '%s' %.2f"), Event, *Message, ToDownload, Downloaded,
                               Percent, FilePercent, *File, Speed);
    }
}

void UQuaylinkNodeRecorder::OnSuccess(FString errorMessage)
{
    Events.Add(TEXT("OnSuccess ") + errorMessage);
}

void UQuaylinkNodeRecorder::OnFail(FString errorMessage)
{
    Events.Add(TEXT("OnFail ") + errorMessage);
}

void UQuaylinkNodeRecorder::OnFinish(FString serverMessage)
{
    Events.Add(TEXT("OnFinish ") + serverMessage);
}

// Writes "OnSuccess", the event's name on the node; only the bracketed list tells this line from
// one written by the plain OnSuccess handler.
void UQuaylinkNodeRecorder::OnListSuccess(const TArray<FString>& result, FString errorMessage)
{
    Events.Add(ListLine(TEXT("OnSuccess"), result, errorMessage));
}

void UQuaylinkNodeRecorder::OnListFail(const TArray<FString>& result, FString errorMessage)
{
    Events.Add(ListLine(TEXT("OnFail"), result, errorMessage));
}

void UQuaylinkNodeRecorder::OnTransferSuccess(FString errorMessage, float megabyteLeft, float megabyteSent,
                                              int32 percent, float speedInMegabit)
{
    Events.Add(TransferLine(TEXT("OnSuccess"), errorMessage, megabyteLeft, megabyteSent, percent, speedInMegabit));
}

void UQuaylinkNodeRecorder::OnTransferFail(FString errorMessage, float megabyteLeft, float megabyteSent,
                                           int32 percent, float speedInMegabit)
{
    Events.Add(TransferLine(TEXT("OnFail"), errorMessage, megabyteLeft, megabyteSent, percent, speedInMegabit));
}

void UQuaylinkNodeRecorder::OnTransferProgress(FString errorMessage, float megabyteLeft, float megabyteSent,
                                               int32 percent, float speedInMegabit)
{
    Events.Add(TransferLine(TEXT("OnProgress"), errorMessage, megabyteLeft, megabyteSent, percent, speedInMegabit));
}

void UQuaylinkNodeRecorder::OnDirectoryFinish(FString errorMessage, int32 filesToDownload, int32 filesDownloaded,
                                              int32 percent, int32 filePercent, FString file, float speedInMegabit)
{
    Events.Add(DirectoryLine(TEXT("OnFinish"), errorMessage, filesToDownload, filesDownloaded, percent, filePercent,
                             file, speedInMegabit));
}

void UQuaylinkNodeRecorder::OnDetermineData(FString errorMessage, int32 filesToDownload, int32 filesDownloaded,
                                            int32 percent, int32 filePercent, FString file, float speedInMegabit)
{
    Events.Add(DirectoryLine(TEXT("OnDetermineData"), errorMessage, filesToDownload, filesDownloaded, percent,
                             filePercent, file, speedInMegabit));
}

// Progress lines carry the same fields as the finish line, so a test can follow the counts from
// one line to the next by position.
void UQuaylinkNodeRecorder::OnFileProgress(FString errorMessage, int32 filesToDownload, int32 filesDownloaded,
                                           int32 percent, int32 filePercent, FString file, float speedInMegabit)
{
    Events.Add(DirectoryLine(TEXT("OnFileProgress"), errorMessage, filesToDownload, filesDownloaded, percent,
                             filePercent, file, speedInMegabit));
}
