/*
 * Turns a host name into a list of address texts, through a replacement resolver if one is set and
 * the built-in lookup otherwise. The built-in path takes literal addresses as they are, then
 * applies the loopback-only switch, and asks the system's resolver last. The replacement is shared
 * by all threads and guarded by a mutex, which is held only while it is copied or changed.
 */
#include "HostLookup.h"

#include "Containers/StringConv.h"
#include "SocketLoopbackOnly.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <mutex>

namespace
{
    std::mutex ResolverMutex;
    FHostLookup::FResolver ReplacedResolver;

    bool IsLiteralAddress(const FString& HostName)
    {
        const auto Narrow = StringCast<ANSICHAR>(*HostName);
        // An in6_addr has 16 bytes, so it also has room for the 4 of an IPv4 address.
        in6_addr Parsed{};
        return inet_pton(AF_INET, Narrow.Get(), &Parsed) == 1 || inet_pton(AF_INET6, Narrow.Get(), &Parsed) == 1;
    }

    bool AskSystemResolver(const FString& HostName, TArray<FString>& OutAddresses)
    {
        addrinfo Hints{};
        Hints.ai_family = AF_UNSPEC;
        // Naming one socket type keeps getaddrinfo from listing each address once per type.
        Hints.ai_socktype = SOCK_STREAM;
        addrinfo* Results = nullptr;
        if (getaddrinfo(StringCast<ANSICHAR>(*HostName).Get(), nullptr, &Hints, &Results) != 0)
        {
            return false;
        }
        for (const addrinfo* Result = Results; Result != nullptr; Result = Result->ai_next)
        {
            char Text[INET6_ADDRSTRLEN] = {};
            const sockaddr* Found = Result->ai_addr;
            const void* Address = nullptr;
            if (Result->ai_family == AF_INET6)
            {
                Address = &reinterpret_cast<const sockaddr_in6*>(Found)->sin6_addr;
            }
            else
            {
                Address = &reinterpret_cast<const sockaddr_in*>(Found)->sin_addr;
            }
            if (inet_ntop(Result->ai_family, Address, Text, sizeof(Text)) != nullptr)
            {
                // Keeps the resolver's order, best first, and drops repeats.
                OutAddresses.AddUnique(FString(Text));
            }
        }
        freeaddrinfo(Results);
        return OutAddresses.Num() > 0;
    }

    bool DefaultResolve(const FString& HostName, TArray<FString>& OutAddresses)
    {
        // Literals come before the switch because they need no query; whether they may be reached
        // is checked when connecting or sending.
        if (IsLiteralAddress(HostName))
        {
            OutAddresses.Add(HostName);
            return true;
        }
        if (FSocketLoopbackOnly::IsEnabled())
        {
            // Any other name could make the system's resolver send a query beyond this machine.
            if (HostName.Equals(TEXT("localhost"), ESearchCase::IgnoreCase))
            {
                OutAddresses.Add(TEXT("127.0.0.1"));
                OutAddresses.Add(TEXT("::1"));
                return true;
            }
            return false;
        }
        return AskSystemResolver(HostName, OutAddresses);
    }
}

void FHostLookup::Replace(FResolver Resolver)
{
    std::lock_guard<std::mutex> Lock(ResolverMutex);
    ReplacedResolver = MoveTemp(Resolver);
}

void FHostLookup::Restore()
{
    std::lock_guard<std::mutex> Lock(ResolverMutex);
    ReplacedResolver = nullptr;
}

bool FHostLookup::Resolve(const FString& HostName, TArray<FString>& OutAddresses)
{
    // Old entries are cleared, so a failed lookup cannot leave an earlier host's addresses in the
    // list.
    OutAddresses.Reset();
    FResolver Resolver;
    {
        std::lock_guard<std::mutex> Lock(ResolverMutex);
        // Copied so that the resolver runs without the lock: a slow lookup does not hold up other
        // threads, and the resolver may itself call Replace or Restore.
        Resolver = ReplacedResolver;
    }
    if (Resolver)
    {
        // A resolver that returns true with an empty list still counts as a failure.
        return Resolver(HostName, OutAddresses) && OutAddresses.Num() > 0;
    }
    return DefaultResolve(HostName, OutAddresses);
}
