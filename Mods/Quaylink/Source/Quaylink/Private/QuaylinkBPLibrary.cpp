#include "QuaylinkBPLibrary.h"

#include "DNSClientFTP.h"
#include "QuaylinkAsyncNode.h"
#include "QuaylinkThread.h"

UQuaylinkBPLibrary* UQuaylinkBPLibrary::FTPClientBPLibrary = nullptr;

UQuaylinkBPLibrary::UQuaylinkBPLibrary()
{
    FTPClientBPLibrary = this;
    // The worker lives until the process ends, also when this object goes.
    workerThread = new FQuaylinkThread(this);
    if (!workerThread->hasThread())
    {
        UE_LOG(LogTemp, Error, TEXT("FTP Client: Can't start the worker thread."));
        delete workerThread;
        workerThread = nullptr;
    }
}

// Returns the library object whether or not a worker took the job, so a non-null result says
// nothing about the outcome of the command.
UQuaylinkBPLibrary* UQuaylinkBPLibrary::queueJob(FFTPJobDataStruct& job)
{
    if (FTPClientBPLibrary != nullptr)
    {
        FTPClientBPLibrary->addJobToThread(job);
    }
    return FTPClientBPLibrary;
}

void UQuaylinkBPLibrary::addJobToThread(FFTPJobDataStruct& job)
{
    if (workerThread == nullptr)
    {
        UE_LOG(LogTemp, Error, TEXT("FTP Client: No worker thread."));
        QuaylinkAsyncNode::FailUnrunJob(job, TEXT("No worker thread."));
        return;
    }
    if (job.commandType == EFTP_CommandType::E_CONNECT)
    {
        ensureDNSClient();
    }
    workerThread->addJob(job);
}

void UQuaylinkBPLibrary::ensureDNSClient()
{
    // Objects are made on the game thread only; the queue hands the pointer to the worker.
    if (dnsClient == nullptr)
    {
        // Made once, with the library as its outer, and reused by later connects.
        dnsClient = NewObject<UDNSClientFTP>(this);
    }
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::connectToFTP_Server(FString domainOrIP, int32 port, FString user,
                                                            FString password, bool writeLogs,
                                                            bool tellServerToUseUTF8)
{
    FFTPJobDataStruct job;
    job.commandType = EFTP_CommandType::E_CONNECT;
    job.domainOrIP = domainOrIP;
    job.port = port;
    // This field holds the user name here and the old file name in a rename job, so its meaning
    // depends on commandType.
    job.userOrOldName = user;
    job.password = password;
    job.writeLogs = writeLogs;
    job.tellServerToUseUTF8 = tellServerToUseUTF8;
    return queueJob(job);
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::disconnectFTP_Server()
{
    // Asks for the transfer to stop before the disconnect is queued, so that the request does not
    // have to wait its turn behind that transfer.
    cancelFileTransfer();
    FFTPJobDataStruct job;
    job.commandType = EFTP_CommandType::E_DISCONNECT;
    return queueJob(job);
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::list(FString optionalDirectoryOrFile)
{
    FFTPJobDataStruct job;
    job.commandType = EFTP_CommandType::E_LIST;
    job.sourcePath = optionalDirectoryOrFile;
    return queueJob(job);
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::changeWorkingDirectory(FString directory)
{
    FFTPJobDataStruct job;
    job.commandType = EFTP_CommandType::E_CHANGE_WORKING_DIR;
    job.targetPath = directory;
    return queueJob(job);
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::goToParentWorkingDirectory()
{
    // Goes through the ordinary directory change, so it is queued and reported like one.
    return changeWorkingDirectory(TEXT("../"));
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::downloadFile(bool resume, FString filePathWithFileOnServer,
                                                     FString downloadDir, EFTP_ClientDirectoryType directoryType)
{
    FFTPJobDataStruct job;
    job.commandType = EFTP_CommandType::E_DOWNLOAD;
    job.resume = resume;
    // For a download the source is on the server and the target is the local directory;
    // directoryType describes the local side.
    job.sourcePath = filePathWithFileOnServer;
    job.targetPath = downloadDir;
    job.directoryType = directoryType;
    return queueJob(job);
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::uploadFile(bool resume, FString localFilePathWithFile,
                                                   EFTP_ClientDirectoryType directoryType, FString filePathOnServer)
{
    FFTPJobDataStruct job;
    job.commandType = EFTP_CommandType::E_UPLOAD;
    job.resume = resume;
    // The roles are reversed from downloadFile: the source is local and the target is on the
    // server, while directoryType still describes the local side.
    job.sourcePath = localFilePathWithFile;
    job.directoryType = directoryType;
    job.targetPath = filePathOnServer;
    return queueJob(job);
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::renameFile(FString oldFileName, FString newFileName)
{
    FFTPJobDataStruct job;
    job.commandType = EFTP_CommandType::E_RENAME;
    job.userOrOldName = oldFileName;
    job.newName = newFileName;
    return queueJob(job);
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::deleteFile(FString fileName)
{
    FFTPJobDataStruct job;
    job.commandType = EFTP_CommandType::E_DELETE;
    job.sourcePath = fileName;
    return queueJob(job);
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::sendFTP_Command(FString command, FString optionalParamter)
{
    FFTPJobDataStruct job;
    job.commandType = EFTP_CommandType::E_COMMAND;
    // Command and parameter stay in separate fields and are not joined here.
    job.command = command;
    job.parameter = optionalParamter;
    return queueJob(job);
}

// Does nothing when no library object exists; otherwise the request goes to the worker at once,
// ahead of jobs still queued.
void UQuaylinkBPLibrary::cancelFileTransfer()
{
    if (FTPClientBPLibrary != nullptr)
    {
        FTPClientBPLibrary->cancelFileTransferNonStatic();
    }
}

void UQuaylinkBPLibrary::cancelFileTransferNonStatic()
{
    if (workerThread != nullptr)
    {
        workerThread->cancelFileTransfer();
    }
}

void UQuaylinkBPLibrary::changeSocketPlatform(ESocketPlatformFTP platform)
{
    // Only SYSTEM has an effect: it sets the flag, and other values leave it as it is, so this
    // method does not switch back.
    if (platform == ESocketPlatformFTP::SYSTEM && FTPClientBPLibrary != nullptr)
    {
        FTPClientBPLibrary->useSystemSocketPlatform = true;
    }
}

UQuaylinkBPLibrary* UQuaylinkBPLibrary::getFTP_ClientTarget()
{
    return FTPClientBPLibrary;
}

// The event methods from here on have empty bodies and unnamed parameters, so calling them has no
// effect.
void UQuaylinkBPLibrary::FTPClientConnectionEventDelegate(bool, int32, FString)
{
}

void UQuaylinkBPLibrary::FTPClientStatusEventDelegate(bool, int32, FString)
{
}

void UQuaylinkBPLibrary::FTPClientGoToDirectoryEventDelegate(bool, int32, FString, FString)
{
}

void UQuaylinkBPLibrary::FTPClient_ListCurrentDirectoryDelegate(const TArray<FString>&)
{
}

void UQuaylinkBPLibrary::FTPClient_DownloadDelegate(bool, float, float, int32, float)
{
}

void UQuaylinkBPLibrary::FTPClient_UploadDelegate(bool, float, float, int32, float)
{
}

void UQuaylinkBPLibrary::FTPClientDeleteEventDelegate(bool, int32, FString)
{
}

void UQuaylinkBPLibrary::FTPClientRenameEventDelegate(bool, int32, FString)
{
}
