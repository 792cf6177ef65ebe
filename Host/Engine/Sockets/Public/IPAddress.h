#pragma once

// An internet address with its port, of either protocol. The socket subsystem makes them; SetIp parses text.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "SocketTypes.h"
#include "Templates/SharedPointer.h"

class SOCKETS_API FInternetAddr
{
public:
    virtual ~FInternetAddr() = default;

    // An IPv4 address in host byte order.
    virtual void SetIp(uint32 InAddr) = 0;
    // "1.2.3.4", "1.2.3.4:21", "::1", "[::1]" or "[::1]:21"; a port in the text is set too. Leaves the address
    // as it was when the text is none of these.
    virtual void SetIp(const TCHAR* InAddr, bool& bIsValid) = 0;
    // The IPv4 address in host byte order; 0 for an IPv6 address that is not an IPv4 one in disguise.
    virtual void GetIp(uint32& OutAddr) const = 0;
    // The address bytes in network order: 4 for IPv4, 16 for IPv6.
    virtual void SetRawIp(const TArray<uint8>& RawAddr) = 0;
    virtual TArray<uint8> GetRawIp() const = 0;

    virtual void SetPort(int32 InPort) = 0;
    virtual int32 GetPort() const = 0;

    virtual void SetAnyAddress() = 0;
    virtual void SetBroadcastAddress() = 0;
    virtual void SetLoopbackAddress() = 0;

    // "1.2.3.4" or "::1", with ":21" or "[::1]:21" when the port is asked for.
    virtual FString ToString(bool bAppendPort) const = 0;

    virtual bool operator==(const FInternetAddr& Other) const = 0;
    bool operator!=(const FInternetAddr& Other) const { return !(*this == Other); }

    // False only for an address that was never given a protocol.
    virtual bool IsValid() const = 0;
    // FNetworkProtocolTypes::IPv4 or IPv6.
    virtual FName GetProtocolType() const = 0;
    virtual TSharedRef<FInternetAddr> Clone() const = 0;
};

// The outcome of a host lookup.
class SOCKETS_API FResolveInfo
{
public:
    virtual ~FResolveInfo() = default;

    virtual bool IsComplete() const = 0;
    // SE_NO_ERROR when the lookup found an address.
    virtual int32 GetErrorCode() const = 0;
    virtual const FInternetAddr& GetResolvedAddress() const = 0;
};
