#include "QuaylinkThread.h"

#include "QuaylinkAsyncNode.h"
#include "QuaylinkBPLibrary.h"

#include "HAL/PlatformProcess.h"
#include "HAL/RunnableThread.h"
#include "Misc/Guid.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

FQuaylinkThread::FQuaylinkThread(UQuaylinkBPLibrary* InLibrary) : library(InLibrary)
{
    const FString ThreadName = TEXT("FQuaylinkThread") + FGuid::NewGuid().ToString(EGuidFormats::Digits);
    runnableThread = FRunnableThread::Create(this, *ThreadName, 0, TPri_BelowNormal);
    // The thread may already be in Run; it waits for this rather than for a fixed second.
    threadKnown->Trigger();
}

FQuaylinkThread::~FQuaylinkThread()
{
    running = false;
    if (runnableThread != nullptr)
    {
        // Kill resumes a suspended worker before waiting for it.
        runnableThread->Kill(true);
        delete runnableThread;
    }
    if (commandSocket != nullptr)
    {
        UQuaylinkBPLibrary::getSocketSubSystem()->DestroySocket(commandSocket);
    }
    jobQueue.Empty();
}

uint32 FQuaylinkThread::Run()
{
    threadKnown->Wait();
    while (running)
    {
        FFTPJobDataStruct job;
        while (jobQueue.Dequeue(job))
        {
            const bool bNeedsNoConnection =
                job.commandType == EFTP_CommandType::E_CONNECT || job.commandType == EFTP_CommandType::E_DISCONNECT;
            if (bNeedsNoConnection || commandSocket != nullptr)
            {
                transferAllowed = true;
                dispatch(job);
            }
            else
            {
                UE_LOG(LogTemp, Error, TEXT("FTP Client: Not connected."));
                // Connect and disconnect jobs are never dropped here, so only the other nodes hear of this.
                QuaylinkAsyncNode::FailUnrunJob(job, TEXT("Not connected."));
            }
        }
        if (!running)
        {
            break;
        }
        // The thread's resume is kept until it suspends, so a job that addJob queued after the queue looked
        // empty still wakes it; a resume left over from a job already taken only costs one more look.
        paused = true;
        if (jobQueue.IsEmpty() && running)
        {
            runnableThread->Suspend(true);
        }
    }
    return 0;
}

void FQuaylinkThread::addJob(FFTPJobDataStruct& job)
{
    FFTPJobDataStruct Queued = job;
    if (library != nullptr)
    {
        Queued.fallbackDNSServer = library->fallbackDNSServer;
        Queued.fallbackDNSPort = library->fallbackDNSPort;
    }
    jobQueue.Enqueue(Queued);
    paused = false;
    runnableThread->Suspend(false);
}

void FQuaylinkThread::cancelFileTransfer()
{
    transferAllowed = false;
}

bool FQuaylinkThread::isConnected()
{
    return connected;
}

bool FQuaylinkThread::hasThread() const
{
    return runnableThread != nullptr;
}

void FQuaylinkThread::pauseThread(bool pause)
{
    paused = pause;
    runnableThread->Suspend(pause);
}

void FQuaylinkThread::dispatch(FFTPJobDataStruct& job)
{
    switch (job.commandType)
    {
    case EFTP_CommandType::E_CONNECT: connectToFTPServer(job); break;
    case EFTP_CommandType::E_DISCONNECT: closeConnection(job); break;
    case EFTP_CommandType::E_CHANGE_WORKING_DIR: changeDir(job); break;
    case EFTP_CommandType::E_RENAME: rename(job); break;
    case EFTP_CommandType::E_DELETE: deleteFile(job); break;
    case EFTP_CommandType::E_COMMAND: commandFromUser(job); break;
    // Listings and transfers report through their events; what they return is for the directory download.
    case EFTP_CommandType::E_LIST: list(job); break;
    case EFTP_CommandType::E_DOWNLOAD: download(job); break;
    case EFTP_CommandType::E_UPLOAD: upload(job); break;
    case EFTP_CommandType::E_DOWNLOAD_DIR: downloadDir(job); break;
    default:
        // E_NONE, E_FILE_INFO and unknown types run nothing.
        break;
    }
}
