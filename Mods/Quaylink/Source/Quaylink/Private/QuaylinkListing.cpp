#include "FTP_ListDirAsyncNode.h"
#include "QuaylinkThread.h"
#include "Sockets.h"
#include "Utf8TextUpToZero.h"

#include <cstring>

TArray<FString> FQuaylinkThread::list(FFTPJobDataStruct& job)
{
    FString Reply;
    if (!setTransferType(EFTP_DataMode::E_ASCII, Reply))
    {
        return listFailedAt(job, 3, Reply);
    }
    FString Host;
    int32 Port = 0;
    if (!enterPassiveMode(Reply, Host, Port))
    {
        return listFailedAt(job, 4, Reply);
    }
    // The space goes out also when there is no path.
    FString Error;
    FSocket* DataSocket = startTransfer(TEXT("LIST ") + job.sourcePath, Host, Port, Error);
    if (DataSocket == nullptr)
    {
        if (writeLogs)
        {
            UE_LOG(LogTemp, Error, TEXT("FTP Client Error : %s"), *Error);
        }
        if (job.listDirNode != nullptr)
        {
            job.listDirNode->jobComplete(Error, false, TArray<FString>());
        }
        fireListEvent(TArray<FString>());
        return TArray<FString>();
    }
    Reply = readServerDataFromCommandSocket();
    if (!Reply.StartsWith(TEXT("150")))
    {
        closeDataSocket(DataSocket);
        return listFailedAt(job, 5, Reply);
    }
    FString Text;
    const bool bWhole = readASCIIServerData(DataSocket, Text);
    Reply = finishTransfer(DataSocket, Reply);
    if (!bWhole)
    {
        const FString Failure =
            FString::Printf(TEXT("Listing too long: more than %d MiB, the rest was not read."), MaxListingBytes >> 20);
        return listFailed(job, Failure, TEXT("FTP Client: ") + Failure);
    }
    if (!Reply.StartsWith(TEXT("226")))
    {
        return listFailedAt(job, 6, Reply);
    }
    TArray<FString> Lines;
    Text.ParseIntoArray(Lines, Text.Contains(TEXT("\r\n")) ? TEXT("\r\n") : TEXT("\n"), true);
    if (job.listDirNode != nullptr)
    {
        job.listDirNode->jobComplete(FString(), true, Lines);
    }
    fireListEvent(Lines);
    return Lines;
}

bool FQuaylinkThread::readASCIIServerData(FSocket* dataSocket, FString& text)
{
    // The bytes are decoded as a whole, so a character split between two pieces arrives intact.
    TArray<uint8> Bytes;
    TArray<uint8> Piece;
    int64 Total = 0;
    while (running && dataSocket != nullptr)
    {
        dataSocket->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(3.0));
        uint32 Pending = 0;
        if (!dataSocket->HasPendingData(Pending))
        {
            break;
        }
        if (Total + Pending > MaxListingBytes)
        {
            return false;
        }
        Piece.SetNumUninitialized(int32(Pending), EAllowShrinking::No);
        int32 Received = 0;
        if (!dataSocket->Recv(Piece.GetData(), Piece.Num(), Received))
        {
            break;
        }
        Total += Received;
        const void* Zero = Received > 0 ? std::memchr(Piece.GetData(), 0, size_t(Received)) : nullptr;
        Bytes.Append(Piece.GetData(), Zero ? int32(static_cast<const uint8*>(Zero) - Piece.GetData()) : Received);
    }
    text += Utf8TextUpToZero(Bytes.GetData(), Bytes.Num());
    return true;
}

TArray<FString> FQuaylinkThread::listFailed(FFTPJobDataStruct& job, const FString& text, const FString& warning)
{
    if (job.listDirNode != nullptr)
    {
        job.listDirNode->jobComplete(text, false, TArray<FString>());
    }
    if (writeLogs)
    {
        UE_LOG(LogTemp, Warning, TEXT("%s"), *warning);
    }
    fireListEvent(TArray<FString>());
    return TArray<FString>();
}

TArray<FString> FQuaylinkThread::listFailedAt(FFTPJobDataStruct& job, int32 step, const FString& reply)
{
    return listFailed(job, reply,
                      FString::Printf(TEXT("FTP Client: Unexpected server response(%d): %s"), step, *reply));
}
