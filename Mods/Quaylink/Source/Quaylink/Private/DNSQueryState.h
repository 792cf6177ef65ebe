#pragma once

#include "Common/UdpSocketReceiver.h"
#include "CoreMinimal.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"

#include <atomic>

// One fallback lookup, shared by the worker that asked and the receiver thread that hears the answer. The
// receiver writes Address, then sets bAnswered with release order; the worker reads Address only after it has
// seen bAnswered with acquire order. Nothing else is written after construction.
struct FDNSQueryState
{
    FDNSQueryState(uint16 InTransactionId, const FString& InDomain, const FIPv4Endpoint& InResolver)
        : TransactionId(InTransactionId), Domain(InDomain), Resolver(InResolver)
    {
    }

    // Receiver thread.
    void onDNSResponseReceived(const FArrayReaderPtr& Datagram, const FIPv4Endpoint& Sender);

    const uint16 TransactionId;
    const FString Domain;
    const FIPv4Endpoint Resolver;
    FString Address;
    std::atomic<bool> bAnswered{false};
};
