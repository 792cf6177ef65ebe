#include "FTPReplyText.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkThread.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

void FQuaylinkThread::setDataMode(EFTP_DataMode mode, FString& reply)
{
    switch (mode)
    {
    case EFTP_DataMode::E_ASCII: reply = sendAndRead(TEXT("TYPE A")); break;
    case EFTP_DataMode::E_BINARY: reply = sendAndRead(TEXT("TYPE I")); break;
    // Nothing is sent for E_NONE; the made-up 200 lets setTransferType count it as a success.
    case EFTP_DataMode::E_NONE: reply = TEXT("200"); break;
    default: break;
    }
}

bool FQuaylinkThread::switchToPassiveMode(FString& reply)
{
    reply = sendAndRead(ipType == EFTP_IPType::E_IPv6 ? TEXT("EPSV") : TEXT("PASV"));
    // Usable only with a port in it: a transfer command sent without a data connection to go with it is answered
    // late, when the server gives up waiting, and that answer would pass for the reply to a later command.
    int32 Port = 0;
    if (reply.StartsWith(TEXT("227")) && FFTPReplyText::ParsePassivePort(reply, Port))
    {
        if (ipType == EFTP_IPType::E_IPv6)
        {
            ipType = EFTP_IPType::E_IPv4;
            if (writeLogs)
            {
                UE_LOG(LogTemp, Display, TEXT("FTP Client: Switch form IPv6 to IPv4"));
            }
        }
        return true;
    }
    if (reply.StartsWith(TEXT("229")) && FFTPReplyText::ParseExtendedPassivePort(reply, Port))
    {
        if (ipType != EFTP_IPType::E_IPv6)
        {
            ipType = EFTP_IPType::E_IPv6;
            if (writeLogs)
            {
                UE_LOG(LogTemp, Display, TEXT("FTP Client: Switch form IPv4 to IPv6"));
            }
        }
        return true;
    }
    return false;
}

void FQuaylinkThread::parsePassiveModeResponse(FString reply, FString& host, int32& port)
{
    if (ipType == EFTP_IPType::E_NONE)
    {
        ipType = getIPType();
    }
    // The data connection always goes to the server of the command connection: a host named in the reply could
    // point it anywhere. A reply without a usable port leaves host and port as they were.
    int32 Port = 0;
    const bool bParsed =
        ipType == EFTP_IPType::E_IPv6 ? FFTPReplyText::ParseExtendedPassivePort(reply, Port)
                                       : FFTPReplyText::ParsePassivePort(reply, Port);
    if (bParsed)
    {
        host = serverAddress;
        port = Port;
    }
}

FSocket* FQuaylinkThread::createDataConnection(FString host, int32 port, FString& error)
{
    error.Reset();
    // This is where an unusable passive reply shows up: enterPassiveMode still returns true then,
    // but the host its caller started with is left empty.
    if (host.IsEmpty())
    {
        error = TEXT("Ip not found.");
        return nullptr;
    }
    const FString Failure = FString::Printf(TEXT("Can't connect to %s:%d"), *host, port);
    bool bValid = false;
    TSharedRef<FInternetAddr> Address = getInternetAdress(host, port, bValid);
    if (!bValid)
    {
        error = Failure;
        return nullptr;
    }
    ISocketSubsystem* Subsystem = UQuaylinkBPLibrary::getSocketSubSystem();
    // The socket takes its protocol from the address, so an IPv6 address gets an IPv6 socket.
    FSocket* Socket =
        Subsystem->CreateSocket(NAME_Stream, TEXT("FTPClientBPLibraryDataSocket"), Address->GetProtocolType());
    if (Socket != nullptr && Socket->Connect(*Address))
    {
        // From here the caller owns the socket and gives it back through closeDataSocket or
        // finishTransfer.
        return Socket;
    }
    Subsystem->DestroySocket(Socket);
    error = Failure;
    return nullptr;
}

EFTP_IPType FQuaylinkThread::getIPType()
{
    // Asked of the command socket once and then kept; without a socket the type stays E_NONE and
    // the next call tries again.
    if (ipType == EFTP_IPType::E_NONE && commandSocket != nullptr)
    {
        ipType = commandSocket->GetProtocol() == FNetworkProtocolTypes::IPv6 ? EFTP_IPType::E_IPv6
                                                                             : EFTP_IPType::E_IPv4;
    }
    return ipType;
}

void FQuaylinkThread::setIPType(EFTP_IPType type)
{
    ipType = type;
}

TSharedRef<FInternetAddr> FQuaylinkThread::getInternetAdress(FString address, int32 port, bool& valid)
{
    TSharedRef<FInternetAddr> Address = UQuaylinkBPLibrary::getSocketSubSystem()->CreateInternetAddr();
    Address->SetIp(*address, valid);
    // A port outside the range would be cut to 16 bits and reach another one.
    valid = valid && port >= 1 && port <= 65535;
    // Port 65557, for example, would become 21. The address is returned even when it is not valid,
    // so the caller must check the flag before it connects.
    Address->SetPort(port);
    return Address;
}
