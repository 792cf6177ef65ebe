#include "FTPReplyText.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkThread.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

bool FQuaylinkThread::setTransferType(EFTP_DataMode mode, FString& reply)
{
    setDataMode(mode, reply);
    return reply.StartsWith(TEXT("200"));
}

bool FQuaylinkThread::enterPassiveMode(FString& reply, FString& host, int32& port)
{
    if (!switchToPassiveMode(reply))
    {
        return false;
    }
    parsePassiveModeResponse(reply, host, port);
    return true;
}

FSocket* FQuaylinkThread::startTransfer(const FString& line, const FString& host, int32 port, FString& error)
{
    if (!sendFTPCommand(line, FString()))
    {
        error = RefusedCommandReply;
        return nullptr;
    }
    FSocket* DataSocket = createDataConnection(host, port, error);
    if (DataSocket == nullptr)
    {
        // The server answers the command it could not serve; read now, that answer would pass for the reply to
        // the next job's first command.
        readServerDataFromCommandSocket();
    }
    return DataSocket;
}

void FQuaylinkThread::closeDataSocket(FSocket*& dataSocket)
{
    if (dataSocket != nullptr)
    {
        dataSocket->Close();
        UQuaylinkBPLibrary::getSocketSubSystem()->DestroySocket(dataSocket);
        dataSocket = nullptr;
    }
}

FString FQuaylinkThread::finishTransfer(FSocket*& dataSocket, const FString& startReply)
{
    closeDataSocket(dataSocket);
    // A short transfer may end before the reply to its command was read: both replies then came in one read.
    if (startReply.Contains(TEXT("\r\n226 ")))
    {
        for (const FString& Line : FFTPReplyText::SplitLines(startReply))
        {
            if (Line.StartsWith(TEXT("226")))
            {
                return Line;
            }
        }
    }
    return readServerDataFromCommandSocket();
}
