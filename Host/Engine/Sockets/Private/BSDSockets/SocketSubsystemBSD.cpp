/*
 * Opens sockets, makes addresses and resolves host names over the platform's BSD calls. A new
 * descriptor is wrapped at once in an FSocketBSD, which owns it until DestroySocket deletes the
 * object. Lookups go through FHostLookup, and the first address text that parses is the answer. A
 * failure is recorded for the calling thread before null or an error code is returned, so
 * GetLastErrorCode must be asked on that same thread.
 */
#include "BSDSockets/SocketSubsystemBSD.h"

#include "BSDSockets/IPAddressBSD.h"
#include "BSDSockets/SocketErrors.h"
#include "BSDSockets/SocketsBSD.h"
#include "HostLookup.h"

#include <sys/socket.h>

#include <cerrno>

DEFINE_LOG_CATEGORY(LogSockets);

const FName NAME_Stream(TEXT("Stream"));
const FName NAME_DGram(TEXT("DGram"));
const FName FNetworkProtocolTypes::IPv4(TEXT("IPv4"));
const FName FNetworkProtocolTypes::IPv6(TEXT("IPv6"));

namespace
{
    // The lookup is done by the time GetHostByName returns; the engine's callers poll IsComplete all the same.
    class FResolveInfoDone final : public FResolveInfo
    {
    public:
        // Clones the address because the one passed in is a local of GetHostByName and ends before
        // the caller reads this result.
        FResolveInfoDone(ESocketErrors InError, const FInternetAddr& InAddress)
            : Error(InError), Address(InAddress.Clone())
        {
        }

        bool IsComplete() const override { return true; }
        int32 GetErrorCode() const override { return Error; }
        const FInternetAddr& GetResolvedAddress() const override { return *Address; }

    private:
        ESocketErrors Error;
        TSharedRef<FInternetAddr> Address;
    };
}

ISocketSubsystem* ISocketSubsystem::Get(const FName& SubsystemName)
{
    // Both live until the process ends: worker threads may still use them while statics are torn down.
    static ISocketSubsystem* const DefaultSubsystem = new FSocketSubsystemBSD;
    static ISocketSubsystem* const PlatformSubsystem = new FSocketSubsystemBSD;
    // No name gives the default subsystem and the platform name gives the second one; any other
    // name gives null.
    if (SubsystemName.IsNone())
    {
        return DefaultSubsystem;
    }
    return SubsystemName == PLATFORM_SOCKETSUBSYSTEM ? PlatformSubsystem : nullptr;
}

FSocket* FSocketSubsystemBSD::CreateSocket(const FName& SocketType, const FString& SocketDescription,
                                           const FName& ProtocolType)
{
    const bool bStream = SocketType == NAME_Stream;
    if (!bStream && SocketType != NAME_DGram)
    {
        RecordSocketError(SE_EPROTOTYPE);
        return nullptr;
    }
    // Any protocol but IPv6, an empty name included, opens an IPv4 socket, and the object is
    // labelled to match.
    const bool bIPv6 = ProtocolType == FNetworkProtocolTypes::IPv6;
    // Close-on-exec is set in the same call, because setting it later would leave a moment in
    // which another thread could start a program that inherits the descriptor.
    const int Descriptor =
        socket(bIPv6 ? AF_INET6 : AF_INET, (bStream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (Descriptor < 0)
    {
        RecordSocketErrno(errno);
        return nullptr;
    }
    return new FSocketBSD(Descriptor, bStream ? SOCKTYPE_Streaming : SOCKTYPE_Datagram, SocketDescription,
                          bIPv6 ? FNetworkProtocolTypes::IPv6 : FNetworkProtocolTypes::IPv4);
}

void FSocketSubsystemBSD::DestroySocket(FSocket* Socket)
{
    delete Socket;
}

TSharedRef<FInternetAddr> FSocketSubsystemBSD::CreateInternetAddr()
{
    return MakeShared<FInternetAddrBSD>();
}

TSharedRef<FInternetAddr> FSocketSubsystemBSD::CreateInternetAddr(const FName ProtocolType)
{
    return MakeShared<FInternetAddrBSD>(ProtocolType);
}

// The lookup blocks the calling thread. The result is allocated even on failure, so read its error
// code before its address.
FResolveInfo* FSocketSubsystemBSD::GetHostByName(const ANSICHAR* HostName)
{
    FInternetAddrBSD Address;
    const ESocketErrors Error = GetHostByName(HostName, Address);
    return new FResolveInfoDone(Error, Address);
}

ESocketErrors FSocketSubsystemBSD::GetHostByName(const ANSICHAR* HostName, FInternetAddr& OutAddr)
{
    TArray<FString> Addresses;
    if (HostName == nullptr || !FHostLookup::Resolve(FString(HostName), Addresses))
    {
        RecordSocketError(SE_HOST_NOT_FOUND);
        return SE_HOST_NOT_FOUND;
    }
    for (const FString& Address : Addresses)
    {
        bool bIsValid = false;
        // Text that does not parse leaves OutAddr as it was, so the loop can go on to the next
        // candidate.
        OutAddr.SetIp(*Address, bIsValid);
        if (bIsValid)
        {
            return SE_NO_ERROR;
        }
    }
    // The name was found but none of its addresses parsed, which callers can tell apart from
    // SE_HOST_NOT_FOUND.
    RecordSocketError(SE_NO_DATA);
    return SE_NO_DATA;
}

ESocketErrors FSocketSubsystemBSD::GetLastErrorCode()
{
    return LastSocketError();
}

const TCHAR* FSocketSubsystemBSD::GetSocketError(ESocketErrors Code)
{
    return DescribeSocketError(Code);
}
