#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DNSClientFTP.generated.h"

class FSocket;
class FUdpSocketReceiver;
class ISocketSubsystem;
struct FDNSQueryState;

// Asks a DNS resolver for the IPv4 address of a name, over UDP, when the operating system's lookup has failed:
// one A query per lookup, its answer taken on a receiver thread of its own. Answers are cached for the life of
// the process, keyed by the name in any letter case.
//
// Only an answer that comes from the resolver asked, carries the query's random identifier and holds an A record
// of the asked name counts; anything else leaves the lookup without an address. Each lookup keeps its own state,
// so a late answer to an earlier lookup never lands in a later one.
UCLASS()
class QUAYLINK_API UDNSClientFTP : public UObject
{
    GENERATED_BODY()

public:
    UDNSClientFTP();
    ~UDNSClientFTP() override;

    // Worker thread. Starts a lookup of the domain at the resolver (an IPv4 address and a port); a cache hit, or a
    // socket that cannot be made, ends it before this returns.
    void sendDNSQuery(ISocketSubsystem* socketSubsystem, FString domain, bool useCache, FString dnsServerAddress,
                      int32 dnsServerPort = 53);
    // Worker thread. True until the lookup has its answer; the answer is in the cache once this turns false.
    bool isBusy();
    // Worker thread. The dotted address of the latest lookup; empty when it found none.
    FString getResolvedIP();

private:
    void releaseLookup();

    TSharedPtr<FDNSQueryState, ESPMode::ThreadSafe> query;
    FSocket* udpSocket = nullptr;
    FUdpSocketReceiver* receiver = nullptr;
    bool busy = false;
    FString resolvedIP;
    FString currentDomain;
    // Keys are lower case, so any letter case of a domain finds its entry.
    TMap<FString, FString> addressCache;
};
