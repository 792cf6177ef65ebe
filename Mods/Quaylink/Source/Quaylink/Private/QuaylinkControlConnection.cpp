#include "FTPReplyReader.h"
#include "FTPReplyText.h"
#include "FTP_ChangeDirAsyncNode.h"
#include "FTP_CommandAsyncNode.h"
#include "FTP_ConnectAsyncNode.h"
#include "FTP_DeleteAsyncNode.h"
#include "FTP_DisconnectAsyncNode.h"
#include "FTP_RenameAsyncNode.h"
#include "HAL/PlatformProcess.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkThread.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

// This text stands in for a server reply when a line is held back. It begins with no digits, so
// checks such as StartsWith("250") fail and the job takes its normal failure path.
const TCHAR* const FQuaylinkThread::RefusedCommandReply =
    TEXT("FTP Client: Command refused: it holds a CR, LF or NUL character.");

bool FQuaylinkThread::sendFTPCommand(FString command, FString suffix)
{
    if (!running || commandSocket == nullptr)
    {
        // closeConnection sends QUIT when the session may already be stopping, so a QUIT that
        // can't go out is not logged as an error.
        if (!command.Equals(TEXT("QUIT"), ESearchCase::CaseSensitive))
        {
            UE_LOG(LogTemp, Error, TEXT("FTP Client: Not connected"));
        }
        return false;
    }
    const FString Text = command + suffix;
    // A CR or LF inside a path or name would end the line early, and the server would take the
    // rest as a second command. The check runs on the joined text, before the one line end that
    // belongs there is added.
    if (!FFTPReplyText::IsSafeCommandText(Text))
    {
        UE_LOG(LogTemp, Error, TEXT("%s"), RefusedCommandReply);
        return false;
    }
    const FString Line = Text + TEXT("\r\n");
    if (writeLogs)
    {
        // PASS lines come through here too, so the log is built from the masked text and only the
        // socket gets Line itself.
        UE_LOG(LogTemp, Display, TEXT("FTP Client:> %s"), *FFTPReplyText::MaskedForLog(Line));
    }
    const FTCHARToUTF8 Utf8(*Line, Line.Len());
    int32 BytesSent = 0;
    // The length is the count of UTF-8 bytes, not of characters: "é" is one character but two
    // bytes, so Line.Len() would cut such a line short.
    commandSocket->Send(reinterpret_cast<const uint8*>(Utf8.Get()), Utf8.Length(), BytesSent);
    return true;
}

FString FQuaylinkThread::readServerDataFromCommandSocket()
{
    FString Reply;
    if (!running || commandSocket == nullptr)
    {
        return Reply;
    }
    const FFTPReplyReader::EOutcome Outcome = FFTPReplyReader::Read(*commandSocket, running, writeLogs, Reply);
    if (Outcome == FFTPReplyReader::EOutcome::Reply)
    {
        return Reply;
    }
    if (Outcome == FFTPReplyReader::EOutcome::TooLong)
    {
        // Whatever is read next could be the rest of this reply: the session cannot go on in step, so it ends.
        if (writeLogs)
        {
            UE_LOG(LogTemp, Warning, TEXT("FTP Client: Reply longer than %d bytes, connection closed."),
                   FFTPReplyReader::MaxReplyBytes);
        }
        commandSocket->Close();
        UQuaylinkBPLibrary::getSocketSubSystem()->DestroySocket(commandSocket);
        commandSocket = nullptr;
        connected = false;
    }
    if (writeLogs)
    {
        UE_LOG(LogTemp, Warning, TEXT("FTP Client: TCP connection broken."));
    }
    fireConnectionEvent(false, 0, TEXT("TCP connection broken."));
    return TEXT("TCP connection broken.");
}

FString FQuaylinkThread::sendAndRead(const FString& line)
{
    // A refused line is never sent, so the server owes no reply and none is read. Without a socket
    // the test is passed over, sendFTPCommand logs the missing connection and the result is an
    // empty string.
    if (commandSocket != nullptr && !FFTPReplyText::IsSafeCommandText(line))
    {
        UE_LOG(LogTemp, Error, TEXT("%s"), RefusedCommandReply);
        return RefusedCommandReply;
    }
    sendFTPCommand(line, FString());
    return readServerDataFromCommandSocket();
}

// The step number shows in the log which exchange got the reply, for example 2 for USER, 9 for
// RNTO and 10 for DELE.
void FQuaylinkThread::warnUnexpected(int32 step, const FString& reply)
{
    if (writeLogs)
    {
        UE_LOG(LogTemp, Warning, TEXT("FTP Client: Unexpected server response(%d): %s"), step, *reply);
    }
}

bool FQuaylinkThread::isServerResponsePositive(FString reply, int32 min, int32 max)
{
    return FFTPReplyText::IsPositive(reply, min, max);
}

namespace
{
    // The node that queued the job, if any, hears the outcome; a job queued by the library has none.
    template <typename NodeType>
    void TellNode(NodeType* Node, const FString& Message, bool bSuccess)
    {
        if (Node != nullptr)
        {
            Node->jobComplete(Message, bSuccess);
        }
    }
}

void FQuaylinkThread::connectToFTPServer(FFTPJobDataStruct& job)
{
    writeLogs = job.writeLogs;
    closeConnection(job);

    serverAddress = library != nullptr
                        ? library->resolveDomain(job.domainOrIP, job.fallbackDNSServer, job.fallbackDNSPort)
                        : FString();
    if (serverAddress.IsEmpty())
    {
        UE_LOG(LogTemp, Error, TEXT("Ip not found."));
        fireConnectionEvent(false, 0, TEXT("FTP Client: Ip not found."));
        TellNode(job.connectNode, TEXT("FTP Client: Ip not found."), false);
        return;
    }

    ISocketSubsystem* Subsystem = UQuaylinkBPLibrary::getSocketSubSystem();
    bool bValid = false;
    TSharedRef<FInternetAddr> Address = getInternetAdress(serverAddress, job.port, bValid);
    FSocket* Socket = nullptr;
    if (bValid)
    {
        if (writeLogs)
        {
            UE_LOG(LogTemp, Display, TEXT("FTP Client: ProtocollType (Command Connection): %s"),
                   *Address->GetProtocolType().ToString());
        }
        ipType = Address->GetProtocolType() == FNetworkProtocolTypes::IPv6 ? EFTP_IPType::E_IPv6 : EFTP_IPType::E_IPv4;
        Socket = Subsystem->CreateSocket(NAME_Stream, TEXT("FTPClientBPLibrary"), Address->GetProtocolType());
    }
    if (Socket == nullptr || !Socket->Connect(*Address))
    {
        Subsystem->DestroySocket(Socket);
        const FString Message = FString::Printf(TEXT("Can't connect to %s on port %d"), *serverAddress, job.port);
        fireConnectionEvent(false, 0, Message);
        TellNode(job.connectNode, Message, false);
        return;
    }
    commandSocket = Socket;
    connected = true;

    // Each step that the server refuses ends the connection again, with what it said.
    const auto Refused = [this, &job](int32 Code, const FString& Reply) {
        closeConnection(job);
        fireConnectionEvent(false, Code, Reply);
        TellNode(job.connectNode, Reply, false);
    };
    const FString Greeting = readServerDataFromCommandSocket();
    if (!Greeting.StartsWith(TEXT("220")))
    {
        Refused(0, Greeting);
        warnUnexpected(1, Greeting);
        return;
    }
    const FString UserReply = sendAndRead(TEXT("USER ") + job.userOrOldName);
    if (!UserReply.StartsWith(TEXT("331")))
    {
        Refused(0, UserReply);
        warnUnexpected(2, UserReply);
        return;
    }
    FString Reply = sendAndRead(TEXT("PASS ") + job.password);
    if (!Reply.StartsWith(TEXT("230")))
    {
        const bool bAuthenticationFailed = Reply.StartsWith(TEXT("530"));
        Refused(bAuthenticationFailed ? 530 : 0, Reply);
        if (bAuthenticationFailed && writeLogs)
        {
            UE_LOG(LogTemp, Warning, TEXT("FTP Client: Authentication failed: %s"), *Reply);
        }
        return;
    }
    if (job.tellServerToUseUTF8)
    {
        Reply = sendAndRead(TEXT("OPTS UTF8 ON"));
        if (!isServerResponsePositive(Reply, 100, 399))
        {
            UE_LOG(LogTemp, Warning,
                   TEXT("FTP Client: Server does not support UTF8. Characters outside ASCII may be displayed "
                        "incorrectly.  %s"),
                   *Reply);
        }
    }
    fireConnectionEvent(true, 230, Reply);
    TellNode(job.connectNode, Reply, true);
}

void FQuaylinkThread::closeConnection(FFTPJobDataStruct& job)
{
    // The directory walk and the download loops test this flag, so clearing it ends them.
    transferAllowed = false;
    FString Reply;
    if (commandSocket != nullptr)
    {
        // QUIT has to go out and be answered while the socket is still open, so Close comes after
        // it.
        sendFTPCommand(TEXT("QUIT"), FString());
        Reply = readServerDataFromCommandSocket();
        FPlatformProcess::Sleep(1.0f);
        commandSocket->Close();
        FPlatformProcess::Sleep(0.1f);
        fireStatusEvent(false, 0, TEXT("FTP connection closed."));
        if (writeLogs)
        {
            UE_LOG(LogTemp, Display, TEXT("FTP Client: Connection closed and destroyed."));
        }
        UQuaylinkBPLibrary::getSocketSubSystem()->DestroySocket(commandSocket);
        // sendFTPCommand and the read both test for nullptr, so the pointer must not outlive the
        // destroyed socket.
        commandSocket = nullptr;
        connected = false;
    }
    // The node is told even when there was nothing to close; it then gets an empty reply.
    if (job.disconnectNode != nullptr)
    {
        job.disconnectNode->jobComplete(Reply);
    }
}

void FQuaylinkThread::changeDir(FFTPJobDataStruct& job)
{
    const FString Reply = sendAndRead(TEXT("CWD ") + job.targetPath);
    const int32 Code = FFTPReplyText::CodeOf(Reply);
    if (Reply.StartsWith(TEXT("250")))
    {
        fireGoToDirectoryEvent(true, Code, Reply);
        TellNode(job.changeDirNode, Reply, true);
        return;
    }
    TellNode(job.changeDirNode, Reply, false);
    warnUnexpected(7, Reply);
    fireGoToDirectoryEvent(false, Code, Reply);
}

void FQuaylinkThread::rename(FFTPJobDataStruct& job)
{
    // A rename takes two commands. RNTO is sent only after a 350 to RNFR, since the server must
    // first have accepted the old name, which travels in the field that also holds the user name
    // for a login.
    const FString FromReply = sendAndRead(TEXT("RNFR ") + job.userOrOldName);
    if (!FromReply.StartsWith(TEXT("350")))
    {
        TellNode(job.renameNode, FromReply, false);
        warnUnexpected(7, FromReply);
        fireRenameEvent(false, FFTPReplyText::CodeOf(FromReply), FromReply);
        return;
    }
    const FString Reply = sendAndRead(TEXT("RNTO ") + job.newName);
    const int32 Code = FFTPReplyText::CodeOf(Reply);
    if (Reply.StartsWith(TEXT("250")))
    {
        fireRenameEvent(true, Code, Reply);
        TellNode(job.renameNode, Reply, true);
        return;
    }
    TellNode(job.renameNode, Reply, false);
    warnUnexpected(9, Reply);
    fireRenameEvent(false, Code, Reply);
}

void FQuaylinkThread::deleteFile(FFTPJobDataStruct& job)
{
    const FString Reply = sendAndRead(TEXT("DELE ") + job.sourcePath);
    const int32 Code = FFTPReplyText::CodeOf(Reply);
    if (Reply.StartsWith(TEXT("250")))
    {
        fireDeleteEvent(true, Code, Reply);
        TellNode(job.deleteNode, Reply, true);
        return;
    }
    TellNode(job.deleteNode, Reply, false);
    warnUnexpected(10, Reply);
    fireDeleteEvent(false, Code, Reply);
}

// The reply is not judged: the node gets whatever came back, including the refusal text or an
// empty string, and no event is fired from here.
void FQuaylinkThread::commandFromUser(FFTPJobDataStruct& job)
{
    // The space goes out also when there is no parameter.
    const FString Reply = sendAndRead(job.command + TEXT(" ") + job.parameter);
    if (job.commandNode != nullptr)
    {
        job.commandNode->jobComplete(Reply);
    }
}
