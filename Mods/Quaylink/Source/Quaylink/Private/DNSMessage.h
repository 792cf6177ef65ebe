#pragma once

#include "CoreMinimal.h"

// The two DNS messages of the fallback lookup: an A query of one name, and the resolver's answer to it.
struct FDNSMessage
{
    enum class EAnswer
    {
        // Not an answer to this query (another identifier, another question, malformed): ignore it.
        NotOurs,
        // The answer to this query, without an A record of the name.
        NoAddress,
        Address,
    };

    // Recursion desired, one question of type A and class IN. False (and no bytes) for a domain without labels or
    // with a label over 63 bytes or a name over 255 bytes, which no resolver would accept.
    static bool BuildQuery(uint16 TransactionId, const FString& Domain, TArray<uint8>& OutDatagram);

    // Reads the answer to the query BuildQuery made for this identifier and domain: its question must be that
    // query's, and the address is the A record of the name, or of the name its CNAME records lead to.
    static EAnswer ReadAnswer(const TArray<uint8>& Datagram, uint16 TransactionId, const FString& Domain,
                              FString& OutAddress);
};
