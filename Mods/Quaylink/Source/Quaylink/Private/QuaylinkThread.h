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
class UQuaylinkBPLibrary;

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
    // A job dropped for want of a connection gives its node, if any, the final failure "Not connected.".
    void reportNotConnected(FFTPJobDataStruct& job);
    // Sends the line and reads its reply; a refused line gives RefusedCommandReply without a wait.
    FString sendAndRead(const FString& line);
    void warnUnexpected(int32 step, const FString& reply);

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
