#pragma once

#include "Containers/Queue.h"
#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "HAL/Event.h"
#include "HAL/Runnable.h"
#include "HAL/ThreadSafeBool.h"
#include "QuaylinkTypes.h"
#include "Templates/SharedPointer.h"

class FInternetAddr;
class FRunnableThread;
class FSocket;
class UFTP_DownloadDirAsyncNode;
class UFTP_DownloadFileAsyncNode;
class UFTP_UploadFileAsyncNode;
class UQuaylinkBPLibrary;
struct FTransferProgress;

// How the data loop of a transfer ended.
enum class EFTPDataPhase : uint8
{
    // The data phase ran to its end, or was stopped; the byte count tells how the transfer went.
    Ran,
    // A resumed download found its file complete already: the node has its final success.
    NodeFinished,
    // The loop has reported the job's final failure to the node and the events; nothing more is reported.
    Failed,
};

// The one worker thread of the FTP client. It owns the control connection, takes the jobs in the order the game
// thread queued them, runs each to its end and hands every result back to the game thread as a task. While the
// queue is empty it sleeps, suspended, until addJob wakes it.
class FQuaylinkThread : public FRunnable
{
public:
    // Game thread. Starts the thread at once; it goes idle until the first job.
    explicit FQuaylinkThread(UQuaylinkBPLibrary* InLibrary);
    // Wakes the thread, waits for it to end and drops the jobs still queued.
    ~FQuaylinkThread() override;

    uint32 Run() override;

    // Game thread only: the queue has one producer.
    void addJob(FFTPJobDataStruct& job);
    // Any thread. Stops the transfer under way at its next check; a job that has not started is not affected.
    void cancelFileTransfer();
    bool isConnected();
    // False when the platform refused the thread: the worker then runs nothing and must be given no job.
    bool hasThread() const;
    // Sets paused; a pause takes effect only on the worker itself, a resume wakes it.
    void pauseThread(bool pause);

    // The control connection, all on the worker thread.
    // False when nothing was sent: not connected, or the line holds CR, LF or NUL (refused with an Error).
    bool sendFTPCommand(FString command, FString suffix);
    FString readServerDataFromCommandSocket();
    void connectToFTPServer(FFTPJobDataStruct& job);
    void closeConnection(FFTPJobDataStruct& job);
    void changeDir(FFTPJobDataStruct& job);
    void rename(FFTPJobDataStruct& job);
    void deleteFile(FFTPJobDataStruct& job);
    void commandFromUser(FFTPJobDataStruct& job);
    void setDataMode(EFTP_DataMode mode, FString& reply);
    bool switchToPassiveMode(FString& reply);
    void parsePassiveModeResponse(FString reply, FString& host, int32& port);
    FSocket* createDataConnection(FString host, int32 port, FString& error);
    static bool isServerResponsePositive(FString reply, int32 min, int32 max);
    EFTP_IPType getIPType();
    void setIPType(EFTP_IPType type);
    TSharedRef<FInternetAddr> getInternetAdress(FString address, int32 port, bool& valid);

    // Listings and transfers over a passive data connection, all on the worker thread.
    TArray<FString> list(FFTPJobDataStruct& job);
    // False, with nothing appended, once the listing grows beyond MaxListingBytes: the rest is left unread.
    bool readASCIIServerData(FSocket* dataSocket, FString& text);
    // Empty on success, else the failure's text.
    FString download(FFTPJobDataStruct& job);
    // Failure is the text that the job then gives, when the result is Failed.
    EFTPDataPhase readBinaryServerDataAndWriteItToDisk(FString localFile, bool resume, int64 serverFileSize,
                                                       int64& bytesReceived, FSocket* dataSocket,
                                                       UFTP_DownloadFileAsyncNode* downloadFileNode,
                                                       UFTP_DownloadDirAsyncNode* downloadDirNode, FString& failure);
    void upload(FFTPJobDataStruct& job);
    EFTPDataPhase sendBinaryDataFromDiskToServer(UFTP_UploadFileAsyncNode* uploadFileNode, FString localFile,
                                                 bool resume, int64 serverFileSize, int64& bytesSent,
                                                 FSocket* dataSocket);
    // Depth counts the folders above this one; a walk goes at most MaxWalkDepth folders deep.
    void createDownloadJobyRecursive(TArray<FFTPJobDataStruct>& jobs, FString localDirectory,
                                     FString serverDirectory, EFTP_ClientDirectoryType directoryType,
                                     UFTP_DownloadDirAsyncNode* node, bool includingSubdirectories,
                                     int32 depth = 0);
    void downloadDir(FFTPJobDataStruct& job);

    static constexpr int32 MaxWalkDepth = 32;
    // Far beyond the listing of any real folder, and a bound on what a server that never stops can make us hold.
    static constexpr int32 MaxListingBytes = 32 * 1024 * 1024;

    // The fan-out to the library's events: each posts a copy of its values to the game thread.
    void fireConnectionEvent(bool success, int32 code, FString serverMessage);
    void fireStatusEvent(bool success, int32 code, FString serverMessage);
    void fireDeleteEvent(bool success, int32 code, FString serverMessage);
    void fireRenameEvent(bool success, int32 code, FString serverMessage);
    void fireGoToDirectoryEvent(bool success, int32 code, FString serverMessage);
    void fireListEvent(TArray<FString> fileList);
    void fireDownloadEvent(bool end, float megabyteLeft, float megabyteSent, int32 percent, float speedInMegabit);
    void fireUploadEvent(bool end, float megabyteLeft, float megabyteSent, int32 percent, float speedInMegabit);

    // The text a command gets as its reply when it was refused before sending: it holds CR, LF or NUL.
    static const TCHAR* const RefusedCommandReply;

private:
    void dispatch(FFTPJobDataStruct& job);
    // Sends the line and reads its reply; a refused line gives RefusedCommandReply without a wait.
    FString sendAndRead(const FString& line);
    void warnUnexpected(int32 step, const FString& reply);

    // The steps that every transfer shares.
    bool setTransferType(EFTP_DataMode mode, FString& reply);
    bool enterPassiveMode(FString& reply, FString& host, int32& port);
    // Sends the command that starts the transfer and opens the data connection; null, with the reason in error,
    // when the command was refused or no data connection came.
    FSocket* startTransfer(const FString& line, const FString& host, int32 port, FString& error);
    void closeDataSocket(FSocket*& dataSocket);
    // Closes the data socket and gives the reply that ends the transfer.
    FString finishTransfer(FSocket*& dataSocket, const FString& startReply);
    TArray<FString> listFailed(FFTPJobDataStruct& job, const FString& text, const FString& warning);
    TArray<FString> listFailedAt(FFTPJobDataStruct& job, int32 step, const FString& reply);
    FString downloadFailed(UFTP_DownloadFileAsyncNode* node, const FString& text, const FString& warning);
    FString downloadFailedAt(UFTP_DownloadFileAsyncNode* node, int32 step, const FString& reply);
    void uploadFailed(UFTP_UploadFileAsyncNode* node, const FString& text, const FString& statusText);
    void uploadFailedAt(UFTP_UploadFileAsyncNode* node, int32 step, const FString& reply);
    void reportDownloadProgress(UFTP_DownloadFileAsyncNode* fileNode, UFTP_DownloadDirAsyncNode* dirNode,
                                const FTransferProgress& progress);
    void reportUploadProgress(UFTP_UploadFileAsyncNode* node, bool end, const FTransferProgress& progress);
    // Skips a listing line that the walk must not follow, with a status report; true when it was skipped.
    bool skipsWalkEntry(const FString& permissions, const FString& name, const FString& serverDirectory);

    UQuaylinkBPLibrary* library;
    // Written once by the constructor, before any job can be queued; the thread reads it after threadKnown.
    FRunnableThread* runnableThread = nullptr;
    FEventRef threadKnown{EEventMode::ManualReset};
    TQueue<FFTPJobDataStruct, EQueueMode::Spsc> jobQueue;
    FSocket* commandSocket = nullptr;
    // Mirrors whether commandSocket is set, for isConnected on other threads.
    FThreadSafeBool connected{false};
    FString serverAddress = TEXT("127.0.0.1");
    EFTP_IPType ipType = EFTP_IPType::E_NONE;
    FThreadSafeBool running{true};
    FThreadSafeBool paused{true};
    FThreadSafeBool transferAllowed{true};
    bool writeLogs = true;
};
