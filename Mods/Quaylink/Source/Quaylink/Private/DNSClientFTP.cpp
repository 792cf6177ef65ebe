#include "DNSClientFTP.h"

#include "Common/UdpSocketBuilder.h"
#include "Common/UdpSocketReceiver.h"
#include "DNSMessage.h"
#include "DNSQueryState.h"
#include "Misc/Guid.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

void FDNSQueryState::onDNSResponseReceived(const FArrayReaderPtr& Datagram, const FIPv4Endpoint& Sender)
{
    if (bAnswered.load(std::memory_order_acquire) || Sender != Resolver || !Datagram.IsValid())
    {
        return;
    }
    FString Found;
    if (FDNSMessage::ReadAnswer(*Datagram, TransactionId, Domain, Found) == FDNSMessage::EAnswer::NotOurs)
    {
        return;
    }
    Address = Found;
    bAnswered.store(true, std::memory_order_release);
}

UDNSClientFTP::UDNSClientFTP() = default;

UDNSClientFTP::~UDNSClientFTP()
{
    releaseLookup();
}

void UDNSClientFTP::sendDNSQuery(ISocketSubsystem* socketSubsystem, FString domain, bool useCache,
                                 FString dnsServerAddress, int32 dnsServerPort)
{
    releaseLookup();
    currentDomain = domain;
    resolvedIP.Reset();
    busy = true;

    if (const FString* Cached = useCache ? addressCache.Find(domain.ToLower()) : nullptr)
    {
        resolvedIP = *Cached;
        busy = false;
        return;
    }

    // An identifier nobody can guess, so a forged answer has to be sent blind.
    const uint16 TransactionId = uint16(FGuid::NewGuid().A);
    TArray<uint8> Datagram;
    FIPv4Address ResolverAddress;
    const bool bValidResolver = FIPv4Address::Parse(dnsServerAddress, ResolverAddress) && dnsServerPort > 0 &&
                                dnsServerPort <= 65535;
    if (!FDNSMessage::BuildQuery(TransactionId, currentDomain, Datagram))
    {
        // No resolver would answer a name it cannot even read.
        busy = false;
        return;
    }

    udpSocket = FUdpSocketBuilder(TEXT("")).WithBroadcast().AsReusable().AsNonBlocking().WithMulticastTtl(1).Build();
    if (udpSocket == nullptr)
    {
        UE_LOG(LogTemp, Error, TEXT("UE4 could not init a UDP socket to resolve %s on %s."), *currentDomain,
               *dnsServerAddress);
        busy = false;
        return;
    }

    const FIPv4Endpoint Resolver(ResolverAddress, uint16(bValidResolver ? dnsServerPort : 0));
    query = MakeShared<FDNSQueryState, ESPMode::ThreadSafe>(TransactionId, currentDomain, Resolver);
    receiver = new FUdpSocketReceiver(udpSocket, FTimespan::FromMilliseconds(100), TEXT("UE4 DNSClient"));
    receiver->OnDataReceived().BindThreadSafeSP(query.ToSharedRef(), &FDNSQueryState::onDNSResponseReceived);
    receiver->Start();

    // An address that is not one sends nothing; the lookup then stays open until the caller stops waiting.
    if (bValidResolver)
    {
        TSharedRef<FInternetAddr> Destination = socketSubsystem->CreateInternetAddr();
        Destination->SetIp(ResolverAddress.GetValue());
        Destination->SetPort(dnsServerPort);
        int32 BytesSent = 0;
        udpSocket->SendTo(Datagram.GetData(), Datagram.Num(), BytesSent, *Destination);
    }
}

bool UDNSClientFTP::isBusy()
{
    if (busy && query.IsValid() && query->bAnswered.load(std::memory_order_acquire))
    {
        resolvedIP = query->Address;
        // Only addresses are kept: a name that had none may have one on the next try.
        if (!resolvedIP.IsEmpty())
        {
            addressCache.Add(currentDomain.ToLower(), resolvedIP);
        }
        busy = false;
        releaseLookup();
    }
    return busy;
}

FString UDNSClientFTP::getResolvedIP()
{
    return resolvedIP;
}

void UDNSClientFTP::releaseLookup()
{
    // The receiver goes first: its thread may still be handing a datagram from the socket to the query.
    delete receiver;
    receiver = nullptr;
    if (udpSocket != nullptr)
    {
        ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM)->DestroySocket(udpSocket);
        udpSocket = nullptr;
    }
    query.Reset();
}
