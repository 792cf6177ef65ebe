#include "FTPReplyText.h"
#include "FTP_DownloadDirAsyncNode.h"
#include "FTP_DownloadFileAsyncNode.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/Paths.h"
#include "QuaylinkLocalPath.h"
#include "QuaylinkThread.h"
#include "Serialization/Archive.h"
#include "Sockets.h"
#include "Templates/UniquePtr.h"
#include "TransferProgress.h"

namespace
{
    constexpr int32 DataBufferBytes = 1048576;
    constexpr double DataWaitSeconds = 1.0;

    // The name of the file that a server path names, and the path to fetch it by: a path of one part, with a
    // slash before or after it, is fetched from the current server directory unless the path is to be kept.
    FString FileNameOf(FString& ServerPath, bool bKeepPath)
    {
        if (!ServerPath.Contains(TEXT("/")))
        {
            return ServerPath;
        }
        TArray<FString> Parts;
        ServerPath.ParseIntoArray(Parts, TEXT("/"), true);
        if (Parts.Num() == 1 && !bKeepPath)
        {
            ServerPath = Parts[0];
        }
        return Parts.Num() > 0 ? Parts.Last() : FString();
    }
}

FString FQuaylinkThread::download(FFTPJobDataStruct& job)
{
    UFTP_DownloadFileAsyncNode* Node = job.downloadFileNode;
    job.sourcePath.ReplaceInline(TEXT("\\"), TEXT("/"));
    const FString Name = FileNameOf(job.sourcePath, job.keepServerPath);

    FString Reply;
    if (!setTransferType(EFTP_DataMode::E_BINARY, Reply))
    {
        return downloadFailedAt(Node, 11, Reply);
    }
    Reply = sendAndRead(TEXT("SIZE ") + job.sourcePath);
    if (!Reply.StartsWith(TEXT("213")))
    {
        return downloadFailedAt(Node, 12, Reply);
    }
    const FString SizeText = Reply.RightChop(3).TrimStartAndEnd();
    int64 Size = 0;
    if (!SizeText.IsEmpty() && !FFTPReplyText::ParseNumber(SizeText, Size))
    {
        return downloadFailed(Node, SizeText, FString::Printf(TEXT("FTP Client: Unexpected filesize: %s"), *SizeText));
    }
    if (Size < 0)
    {
        return downloadFailed(Node, SizeText, FString::Printf(TEXT("FTP Client: Unexpected filesize: %lld"), Size));
    }
    FString Host;
    int32 Port = 0;
    if (!enterPassiveMode(Reply, Host, Port))
    {
        return downloadFailedAt(Node, 13, Reply);
    }

    job.targetPath = QuaylinkLocalPath(job.directoryType == EFTP_ClientDirectoryType::E_ad, job.targetPath);
    if (job.targetPath.EndsWith(TEXT("/")) || job.targetPath.EndsWith(TEXT("\\")))
    {
        job.targetPath.LeftChopInline(1);
    }
    const FString LocalFile = job.targetPath + TEXT("/") + Name;
    if (job.resume && FPaths::FileExists(LocalFile))
    {
        const int64 LocalSize = FPlatformFileManager::Get().GetPlatformFile().FileSize(*LocalFile);
        Reply = sendAndRead(FString::Printf(TEXT("REST %lld"), LocalSize));
        if (!Reply.StartsWith(TEXT("350")))
        {
            return downloadFailedAt(Node, 14, Reply);
        }
    }
    else
    {
        job.resume = false;
    }

    FString Error;
    FSocket* DataSocket = startTransfer(TEXT("RETR ") + job.sourcePath, Host, Port, Error);
    if (DataSocket == nullptr)
    {
        if (Node != nullptr)
        {
            Node->jobComplete(Error, 0, 0, 0, 0, 0);
        }
        if (writeLogs)
        {
            UE_LOG(LogTemp, Display, TEXT("FTP Client Error: %s"), *Error);
        }
        fireDownloadEvent(true, 0, 0, 0, 0);
        fireStatusEvent(false, 0, Error);
        return Error;
    }
    Reply = readServerDataFromCommandSocket();
    if (!Reply.StartsWith(TEXT("150")))
    {
        closeDataSocket(DataSocket);
        return downloadFailedAt(Node, 15, Reply);
    }
    int64 Received = 0;
    FString Failure;
    const EFTPDataPhase Phase = readBinaryServerDataAndWriteItToDisk(LocalFile, job.resume, Size, Received, DataSocket,
                                                                     Node, job.downloadDirNode, Failure);
    Reply = finishTransfer(DataSocket, Reply);
    if (Phase == EFTPDataPhase::Failed)
    {
        return Failure;
    }
    // A node takes one final outcome.
    UFTP_DownloadFileAsyncNode* OpenNode = Phase == EFTPDataPhase::NodeFinished ? nullptr : Node;
    if (!Reply.StartsWith(TEXT("226")))
    {
        return downloadFailedAt(OpenNode, 16, Reply);
    }
    const float Megabytes = FTransferProgress::Mebibytes(Received);
    if (Received == Size)
    {
        if (OpenNode != nullptr)
        {
            OpenNode->jobComplete(FString(), 1, 0, Megabytes, 100, 0);
            OpenNode->jobComplete(FString(), 2, 0, Megabytes, 100, 0);
        }
        fireDownloadEvent(true, 0, Megabytes, 100, 0);
        return FString();
    }
    const int32 Percent = FTransferProgress::PercentOf(Received, Size);
    if (OpenNode != nullptr)
    {
        OpenNode->jobComplete(TEXT("Download fail"), 0, 0, Megabytes, Percent, 0);
    }
    fireDownloadEvent(true, 0, Megabytes, Percent, 0);
    return TEXT("Download fail");
}

EFTPDataPhase FQuaylinkThread::readBinaryServerDataAndWriteItToDisk(FString localFile, bool resume,
                                                                    int64 serverFileSize, int64& bytesReceived,
                                                                    FSocket* dataSocket,
                                                                    UFTP_DownloadFileAsyncNode* downloadFileNode,
                                                                    UFTP_DownloadDirAsyncNode* downloadDirNode,
                                                                    FString& failure)
{
    if (dataSocket == nullptr)
    {
        return EFTPDataPhase::Ran;
    }
    int32 Granted = 0;
    dataSocket->SetReceiveBufferSize(DataBufferBytes, Granted);

    const auto CannotWrite = [&]() {
        if (writeLogs)
        {
            UE_LOG(LogTemp, Error, TEXT("FTP Client Download: Can't write into %s "), *localFile);
        }
        failure = TEXT("Can't write into: ") + localFile;
        if (downloadFileNode != nullptr)
        {
            downloadFileNode->jobComplete(failure, 0, 0, 0, 0, 0);
        }
        fireDownloadEvent(true, 0, 0, 0, 0);
        fireStatusEvent(false, 0, TEXT("FTP Client Download: ") + failure);
        return EFTPDataPhase::Failed;
    };
    // A fresh download never replaces a file that is there already.
    const bool bAppend = resume && FPaths::FileExists(localFile);
    TUniquePtr<FArchive> Writer(
        IFileManager::Get().CreateFileWriter(*localFile, bAppend ? FILEWRITE_Append : FILEWRITE_NoReplaceExisting));
    if (!Writer.IsValid())
    {
        bytesReceived = 0;
        return CannotWrite();
    }
    const int64 Present = resume ? Writer->TotalSize() : 0;
    if (Present > 0 && Present == serverFileSize)
    {
        if (writeLogs)
        {
            UE_LOG(LogTemp, Warning,
                   TEXT("FTP Client Download: Download aborted. Looks like the file already exists completely.. %s. "),
                   *localFile);
        }
        if (downloadFileNode != nullptr)
        {
            downloadFileNode->jobComplete(TEXT("Download aborted. Looks like the file already exists completely"), 2,
                                          0, 0, 100, 0);
        }
        fireDownloadEvent(true, 0, 0, 0, 0);
        fireStatusEvent(false, 0,
                        TEXT("FTP Client Download: Download aborted. Looks like the file already exists completely: ") +
                            localFile);
        bytesReceived = Present;
        return EFTPDataPhase::NodeFinished;
    }
    if (Present > serverFileSize)
    {
        // Not this server file, or not a part of it: nothing can be resumed, and the local file stays as it is.
        if (writeLogs)
        {
            UE_LOG(LogTemp, Warning,
                   TEXT("FTP Client Download: Download aborted. The local file is bigger than the file on the "
                        "server. %s. %lld -> %lld"),
                   *localFile, Present, serverFileSize);
        }
        failure = TEXT("Download aborted. The local file is bigger than the file on the server");
        if (downloadFileNode != nullptr)
        {
            downloadFileNode->jobComplete(failure, 0, 0, 0, 0, 0);
        }
        fireDownloadEvent(true, 0, 0, 0, 0);
        fireStatusEvent(false, 0, TEXT("FTP Client Download: ") + failure + TEXT(": ") + localFile);
        bytesReceived = Present;
        return EFTPDataPhase::Failed;
    }
    bytesReceived = Present;

    FDateTime LastReport = FDateTime::Now();
    int64 AtLastReport = bytesReceived;
    TArray<uint8> Buffer;
    while (running && transferAllowed && dataSocket != nullptr)
    {
        // Waiting for reading alone: a data socket is always writable, so a wait that took writing too would
        // return at once and spin.
        const double WaitStart = FPlatformTime::Seconds();
        const bool bReadable =
            dataSocket->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(DataWaitSeconds));
        const bool bAtOnce = FPlatformTime::Seconds() - WaitStart < DataWaitSeconds / 2;
        uint32 Pending = 0;
        int32 Got = 0;
        if (!dataSocket->HasPendingData(Pending))
        {
            // Readable with nothing to read, or a wait that failed without waiting: the server has closed the data
            // connection, or the socket has failed. Only a wait that ran its time waits again.
            if (bReadable || bAtOnce)
            {
                break;
            }
            continue;
        }
        Buffer.SetNumUninitialized(int32(Pending), EAllowShrinking::No);
        if (!dataSocket->Recv(Buffer.GetData(), Buffer.Num(), Got))
        {
            break;
        }
        const int64 Before = bytesReceived;
        Writer->Serialize(Buffer.GetData(), Got);
        if (Writer->IsError())
        {
            return CannotWrite();
        }
        bytesReceived += Got;
        const FDateTime Now = FDateTime::Now();
        if ((Now - LastReport).GetTotalSeconds() >= 1.0)
        {
            reportDownloadProgress(downloadFileNode, downloadDirNode,
                                   FTransferProgress::Of(Before, serverFileSize, Before - AtLastReport));
            AtLastReport = Before;
            LastReport = Now;
        }
    }
    if (!Writer->Close())
    {
        return CannotWrite();
    }
    return EFTPDataPhase::Ran;
}

void FQuaylinkThread::reportDownloadProgress(UFTP_DownloadFileAsyncNode* fileNode, UFTP_DownloadDirAsyncNode* dirNode,
                                             const FTransferProgress& progress)
{
    // A single download has a file node, a folder download a folder node, and either may be null;
    // the event goes out in any case.
    if (fileNode != nullptr)
    {
        fileNode->jobComplete(FString(), 1, progress.megabyteLeft, progress.megabyteSent, progress.percent,
                              progress.speedInMegabit);
    }
    if (dirNode != nullptr)
    {
        dirNode->jobCompleteFile(progress.percent, progress.speedInMegabit);
    }
    fireDownloadEvent(false, progress.megabyteLeft, progress.megabyteSent, progress.percent, progress.speedInMegabit);
}

// The node and the status event get text, usually the server's reply, while the log gets the
// fuller warning. Returning text lets download report and leave in one statement.
FString FQuaylinkThread::downloadFailed(UFTP_DownloadFileAsyncNode* node, const FString& text, const FString& warning)
{
    if (node != nullptr)
    {
        node->jobComplete(text, 0, 0, 0, 0, 0);
    }
    if (writeLogs)
    {
        UE_LOG(LogTemp, Warning, TEXT("%s"), *warning);
    }
    fireDownloadEvent(true, 0, 0, 0, 0);
    fireStatusEvent(false, 0, TEXT("Server Error : ") + text);
    return text;
}

// The steps run in the order of the exchange: 11 transfer type, 12 SIZE, 13 passive mode, 14 REST,
// 15 the start of RETR and 16 its closing reply.
FString FQuaylinkThread::downloadFailedAt(UFTP_DownloadFileAsyncNode* node, int32 step, const FString& reply)
{
    return downloadFailed(node, reply, FString::Printf(TEXT("FTP Client: Unexpected server response(%d): %s"), step,
                                                       *reply));
}
