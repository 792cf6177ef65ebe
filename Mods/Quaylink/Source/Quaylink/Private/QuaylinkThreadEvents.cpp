/*
 * Carries results from the worker thread to the delegates that scripts bind to. Each fire method
 * captures its values by copy or move and posts them as a game thread task, so the worker goes on
 * without waiting for listeners and shares no data with them. The directory event also takes the
 * path out of the server's reply before it posts.
 */
#include "Async/Async.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkThread.h"

namespace
{
    // Runs on the game thread with the library that scripts bind to; nothing when it is gone.
    template <typename FunctionType>
    void PostToLibrary(FunctionType&& Function)
    {
        // The library is looked up when the task runs and not when it is posted, because it may go
        // away in between. No pointer to it is captured.
        AsyncTask(ENamedThreads::GameThread, [Function = MoveTemp(Function)]() {
            if (UQuaylinkBPLibrary* Library = UQuaylinkBPLibrary::getFTP_ClientTarget())
            {
                Function(*Library);
            }
        });
    }

    // The directory between the first two double quotes, as a reply to CWD may name it.
    bool QuotedDirectory(const FString& Message, FString& OutDirectory)
    {
        int32 First = INDEX_NONE;
        // At least two characters must follow the first quote, one for the name and one for the
        // closing quote.
        if (!Message.FindChar(TEXT('"'), First) || Message.Len() - First - 1 < 2)
        {
            return false;
        }
        const int32 Second = Message.Find(TEXT("\""), ESearchCase::CaseSensitive, ESearchDir::FromStart, First + 1);
        if (Second == INDEX_NONE || Second == First + 1)
        {
            return false;
        }
        // In 250 "/a" ok the quotes stand at 4 and 7, so two characters from index 5 are taken:
        // /a.
        OutDirectory = Message.Mid(First + 1, Second - First - 1);
        return true;
    }
}

void FQuaylinkThread::fireConnectionEvent(bool success, int32 code, FString serverMessage)
{
    PostToLibrary([=](UQuaylinkBPLibrary& Library) {
        Library.onFTPClientConnectionEventDelegate.Broadcast(success, code, serverMessage);
    });
}

void FQuaylinkThread::fireStatusEvent(bool success, int32 code, FString serverMessage)
{
    PostToLibrary([=](UQuaylinkBPLibrary& Library) {
        Library.onFTPClientStatusEventDelegate.Broadcast(success, code, serverMessage);
    });
}

void FQuaylinkThread::fireDeleteEvent(bool success, int32 code, FString serverMessage)
{
    PostToLibrary([=](UQuaylinkBPLibrary& Library) {
        Library.onFTPClientDeleteEventDelegate.Broadcast(success, code, serverMessage);
    });
}

void FQuaylinkThread::fireRenameEvent(bool success, int32 code, FString serverMessage)
{
    PostToLibrary([=](UQuaylinkBPLibrary& Library) {
        Library.onFTPClientRenameEventDelegate.Broadcast(success, code, serverMessage);
    });
}

// When the reply names a directory, listeners get that name both as the message and as the
// directory. Otherwise the message stays whole and the directory is empty.
void FQuaylinkThread::fireGoToDirectoryEvent(bool success, int32 code, FString serverMessage)
{
    FString CurrentDir;
    if (QuotedDirectory(serverMessage, CurrentDir))
    {
        serverMessage = CurrentDir;
    }
    // The capture copies both strings at this point, so the message has to be replaced before it.
    PostToLibrary([=](UQuaylinkBPLibrary& Library) {
        Library.onFTPClientGoToDirectoryEventDelegate.Broadcast(success, code, serverMessage, CurrentDir);
    });
}

void FQuaylinkThread::fireListEvent(TArray<FString> fileList)
{
    // The list is this function's own copy, so it can be moved into the task without copying every
    // line again.
    PostToLibrary([fileList = MoveTemp(fileList)](UQuaylinkBPLibrary& Library) {
        Library.onFTPClient_ListCurrentDirectoryDelegate.Broadcast(fileList);
    });
}

void FQuaylinkThread::fireDownloadEvent(bool end, float megabyteLeft, float megabyteSent, int32 percent,
                                        float speedInMegabit)
{
    PostToLibrary([=](UQuaylinkBPLibrary& Library) {
        Library.onFTPClient_DownloadDelegate.Broadcast(end, megabyteLeft, megabyteSent, percent, speedInMegabit);
    });
}

// An upload that reaches its 226 reply fires this with end set twice: when the data loop stops and
// again with the final result.
void FQuaylinkThread::fireUploadEvent(bool end, float megabyteLeft, float megabyteSent, int32 percent,
                                      float speedInMegabit)
{
    PostToLibrary([=](UQuaylinkBPLibrary& Library) {
        Library.onFTPClient_UploadDelegate.Broadcast(end, megabyteLeft, megabyteSent, percent, speedInMegabit);
    });
}
