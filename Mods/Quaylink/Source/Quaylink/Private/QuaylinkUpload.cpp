/*
 * Uploads one local file to a server directory, from the start or continuing a partial file. It
 * checks both paths, asks the server for the size it already holds, opens the data connection,
 * sends the file in chunks and judges the result by the byte count and the closing reply. The
 * count starts at the resume offset, so it is compared with the size of the whole file. Failures
 * go through uploadFailed, which tells the node and both events; a data loop that returns Failed
 * has done this already.
 */
#include "FTPReplyText.h"
#include "FTP_UploadFileAsyncNode.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "QuaylinkLocalPath.h"
#include "QuaylinkThread.h"
#include "Serialization/Archive.h"
#include "Sockets.h"
#include "Templates/UniquePtr.h"
#include "TransferProgress.h"

namespace
{
    // Both the send buffer asked for and the chunk size used when the platform grants none.
    constexpr int32 DataBufferBytes = 1048576;

    // Sends every byte, as many calls as it takes; false once the connection fails. Sent counts what went out.
    bool SendAll(FSocket& Socket, const uint8* Data, int32 Count, int64& Sent)
    {
        // One Send may take only part of the data: of 10 bytes it may take 4 and then the other 6.
        int32 Done = 0;
        while (Done < Count)
        {
            int32 Now = 0;
            const bool bSent = Socket.Send(Data + Done, Count - Done, Now);
            Done += Now > 0 ? Now : 0;
            // A call that takes nothing counts as a failure, else this loop could spin forever.
            // Bytes sent before the failure are still added to Sent.
            if (!bSent || Now <= 0)
            {
                Sent += Done;
                return false;
            }
        }
        Sent += Done;
        return true;
    }
}

void FQuaylinkThread::upload(FFTPJobDataStruct& job)
{
    UFTP_UploadFileAsyncNode* Node = job.uploadFileNode;
    // With one kind of separator, the file name checks and the server path below see the same
    // parts.
    job.sourcePath.ReplaceInline(TEXT("\\"), TEXT("/"));
    job.targetPath.ReplaceInline(TEXT("\\"), TEXT("/"));
    job.sourcePath = QuaylinkLocalPath(job.directoryType == EFTP_ClientDirectoryType::E_ad, job.sourcePath);
    if (!FPaths::FileExists(job.sourcePath))
    {
        const FString Text = TEXT("File not found: ") + job.sourcePath;
        return uploadFailed(Node, Text, Text);
    }
    // The target must end with a slash: docs/ has no file name part and passes, while docs gives
    // the name docs and is refused.
    if (!FPaths::GetCleanFilename(job.targetPath).IsEmpty())
    {
        const FString Text = TEXT("Please specify a path without a filename. Do not enter anything to upload to the "
                                  "current FTP server directory.");
        return uploadFailed(Node, Text, Text);
    }
    FString ServerFile = FPaths::GetCleanFilename(job.sourcePath);
    // Target docs/ and source a.txt give docs/a.txt; an empty target leaves the bare name, which
    // the server puts in its current directory.
    if (job.targetPath.Len() > 1)
    {
        ServerFile = job.targetPath + ServerFile;
    }

    FString Reply;
    if (!setTransferType(EFTP_DataMode::E_BINARY, Reply))
    {
        return uploadFailedAt(Node, 17, Reply);
    }
    // Asked after the type is set, because a server may count the size differently in ASCII mode.
    // An error reply is no failure here: the file may simply not exist yet, and the size stays 0.
    Reply = sendAndRead(TEXT("SIZE ") + ServerFile);
    int64 ServerSize = 0;
    if (Reply.StartsWith(TEXT("213")))
    {
        // 213 1048 becomes 1048; a size that can't be read counts as 0, as if there were no file.
        const FString SizeText = Reply.RightChop(3).TrimStartAndEnd();
        if (SizeText.IsEmpty() || !FFTPReplyText::ParseNumber(SizeText, ServerSize))
        {
            ServerSize = 0;
        }
    }
    FString Host;
    int32 Port = 0;
    if (!enterPassiveMode(Reply, Host, Port))
    {
        return uploadFailedAt(Node, 18, Reply);
    }
    // The data loop applies the same test before it skips ahead. The two must agree, or a partial
    // file would be overwritten by its own tail or have its start appended again.
    const bool bAppend = job.resume && ServerSize > 0;
    FString Error;
    FSocket* DataSocket = startTransfer((bAppend ? TEXT("APPE ") : TEXT("STOR ")) + ServerFile, Host, Port, Error);
    if (DataSocket == nullptr)
    {
        // A refused command counts as step 20, like a bad reply to it; step 19 is for a data
        // connection that did not open.
        return uploadFailedAt(Node, Error == RefusedCommandReply ? 20 : 19, Error);
    }
    Reply = readServerDataFromCommandSocket();
    if (!Reply.StartsWith(TEXT("150")))
    {
        closeDataSocket(DataSocket);
        return uploadFailedAt(Node, 20, Reply);
    }
    int64 Sent = 0;
    const EFTPDataPhase Phase =
        sendBinaryDataFromDiskToServer(Node, job.sourcePath, job.resume, ServerSize, Sent, DataSocket);
    // Closing the data connection is what tells the server that the file has ended, so it comes
    // before the closing reply is read. It also runs after a failed data phase, or that reply
    // would be taken for the answer to the next command.
    Reply = finishTransfer(DataSocket, Reply);
    if (Phase == EFTPDataPhase::Failed)
    {
        return;
    }
    if (!Reply.StartsWith(TEXT("226")))
    {
        return uploadFailedAt(Node, 21, Reply);
    }
    const int64 LocalSize = FPlatformFileManager::Get().GetPlatformFile().FileSize(*job.sourcePath);
    const float Megabytes = FTransferProgress::Mebibytes(Sent);
    // A cancelled or broken upload can still get a 226, since the server only sees the data end.
    // Only the byte count shows that the file is whole.
    const bool bComplete = Sent == LocalSize;
    const int32 Percent = bComplete ? 100 : FTransferProgress::PercentOf(Sent, LocalSize);
    if (Node != nullptr)
    {
        // The node gets a last progress call with state 1, then the final state: 2 for a complete
        // file, 0 for a failure.
        Node->jobComplete(FString(), 1, 0, Megabytes, Percent, 0);
        Node->jobComplete(bComplete ? FString() : FString(TEXT("Upload fail")), bComplete ? 2 : 0, 0, Megabytes,
                          Percent, 0);
    }
    fireUploadEvent(true, 0, Megabytes, Percent, 0);
}

EFTPDataPhase FQuaylinkThread::sendBinaryDataFromDiskToServer(UFTP_UploadFileAsyncNode* uploadFileNode,
                                                              FString localFile, bool resume, int64 serverFileSize,
                                                              int64& bytesSent, FSocket* dataSocket)
{
    if (dataSocket == nullptr)
    {
        return EFTPDataPhase::Ran;
    }
    // A request the platform refused grants nothing; the chunk must never be empty.
    int32 Granted = 0;
    dataSocket->SetSendBufferSize(DataBufferBytes, Granted);
    int64 ChunkSize = Granted > 0 ? Granted : DataBufferBytes;

    TUniquePtr<FArchive> Reader(IFileManager::Get().CreateFileReader(*localFile));
    if (!Reader.IsValid())
    {
        if (writeLogs)
        {
            UE_LOG(LogTemp, Error, TEXT("FTP Client Upload: Can't read file %s"), *localFile);
        }
        bytesSent = 0;
        const FString Text = TEXT("Can't read file ") + localFile;
        uploadFailed(uploadFileNode, Text, Text);
        return EFTPDataPhase::Failed;
    }
    const int64 FileSize = Reader->TotalSize();
    // Nothing is left to send when the server holds as much or more: 500 local bytes against 500
    // on the server end here. No data has gone out yet, so the append adds nothing.
    if (resume && serverFileSize >= FileSize)
    {
        if (writeLogs)
        {
            UE_LOG(LogTemp, Warning,
                   TEXT("FTP Client Upload: Abort, file on the server has the same size or is bigger. %lld -> %lld"),
                   FileSize, serverFileSize);
        }
        uploadFailed(uploadFileNode, TEXT("Abort, file on the server has the same size or is bigger."),
                     TEXT("FTP Client Upload: Abort, file on the server has the same size or is bigger."));
        return EFTPDataPhase::Failed;
    }
    if (resume && serverFileSize > 0)
    {
        // With 400 of 1000 bytes on the server, reading starts at offset 400 and the count runs
        // from 400 to 1000.
        Reader->Seek(serverFileSize);
        bytesSent = serverFileSize;
    }
    ChunkSize = FMath::Min(ChunkSize, FileSize);

    FDateTime LastReport = FDateTime::Now();
    int64 SinceReport = 0;
    TArray<uint8> Chunk;
    // A cancel or shutdown is noticed between pieces, so the piece being sent is finished first.
    while (running && transferAllowed && bytesSent < FileSize)
    {
        // The last piece is only the rest: 2.5 MiB in chunks of 1 MiB go out as 1, 1 and 0.5.
        const int32 Piece = int32(FMath::Min(ChunkSize, FileSize - bytesSent));
        Chunk.SetNumUninitialized(Piece, EAllowShrinking::No);
        Reader->Serialize(Chunk.GetData(), Piece);
        if (Reader->IsError())
        {
            // The piece is not sent, so the count stays below the file size and the upload is not
            // taken for complete.
            break;
        }
        const int64 Before = bytesSent;
        const bool bConnected = SendAll(*dataSocket, Chunk.GetData(), Piece, bytesSent);
        // Counts only the bytes of this run, without the resume offset, and includes what a broken
        // piece still got out.
        SinceReport += bytesSent - Before;
        if (!bConnected)
        {
            if (writeLogs)
            {
                UE_LOG(LogTemp, Warning, TEXT("FTP Client Upload: TCP connection broken after %lld bytes."),
                       bytesSent);
            }
            break;
        }
        const FDateTime Now = FDateTime::Now();
        // At most one report a second; the last piece is left to the report after the loop.
        if (bytesSent < FileSize && (Now - LastReport).GetTotalSeconds() >= 1.0)
        {
            reportUploadProgress(uploadFileNode, false, FTransferProgress::Of(bytesSent, FileSize, SinceReport));
            SinceReport = 0;
            LastReport = Now;
        }
    }
    // Sent however the loop ended, also after a cancel or an error.
    reportUploadProgress(uploadFileNode, true, FTransferProgress::Of(bytesSent, FileSize, SinceReport));
    return EFTPDataPhase::Ran;
}

void FQuaylinkThread::reportUploadProgress(UFTP_UploadFileAsyncNode* node, bool end, const FTransferProgress& progress)
{
    if (node != nullptr)
    {
        // The state is 1 even for the last report, because only upload knows the final result once
        // the closing reply is in.
        node->jobComplete(FString(), 1, progress.megabyteLeft, progress.megabyteSent, progress.percent,
                          progress.speedInMegabit);
    }
    fireUploadEvent(end, progress.megabyteLeft, progress.megabyteSent, progress.percent, progress.speedInMegabit);
}

// The node gets text and the status event statusText, so a server reply can carry a prefix in one
// and stay bare in the other.
void FQuaylinkThread::uploadFailed(UFTP_UploadFileAsyncNode* node, const FString& text, const FString& statusText)
{
    if (node != nullptr)
    {
        node->jobComplete(text, 0, 0, 0, 0, 0);
    }
    fireUploadEvent(true, 0, 0, 0, 0);
    fireStatusEvent(false, 0, statusText);
}

void FQuaylinkThread::uploadFailedAt(UFTP_UploadFileAsyncNode* node, int32 step, const FString& reply)
{
    uploadFailed(node, reply, TEXT("Server Error : ") + reply);
    warnUnexpected(step, reply);
}
