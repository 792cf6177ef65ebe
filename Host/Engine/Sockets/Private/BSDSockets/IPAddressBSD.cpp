/*
 * Holds one IPv4 or IPv6 address and its port in a sockaddr_storage, and converts it to and from
 * numbers, raw bytes and text. The family in the storage decides which layout is read, so the
 * setters for numbers, text and raw bytes switch it through SetFamilyKeepingPort before they
 * write. Address and port are stored in network byte order; numbers are swapped on the way in and
 * out, raw bytes are not. ToSockAddr hands the result to socket calls, converting other
 * implementations first.
 */
#include "BSDSockets/IPAddressBSD.h"

#include "Containers/StringConv.h"

#include <arpa/inet.h>

#include <cstring>

namespace
{
    // A sockaddr_storage is large and aligned enough for either view; the caller must pick the one
    // that matches ss_family.
    sockaddr_in& AsIPv4(sockaddr_storage& Storage) { return reinterpret_cast<sockaddr_in&>(Storage); }
    const sockaddr_in& AsIPv4(const sockaddr_storage& Storage) { return reinterpret_cast<const sockaddr_in&>(Storage); }
    sockaddr_in6& AsIPv6(sockaddr_storage& Storage) { return reinterpret_cast<sockaddr_in6&>(Storage); }
    const sockaddr_in6& AsIPv6(const sockaddr_storage& Storage)
    {
        return reinterpret_cast<const sockaddr_in6&>(Storage);
    }

    bool ParsePort(const FString& Text, int32& OutPort)
    {
        // Five digits reach 99999 at most, so the sum below cannot overflow.
        if (Text.IsEmpty() || Text.Len() > 5)
        {
            return false;
        }
        int32 Port = 0;
        for (TCHAR Character : Text)
        {
            if (Character < TEXT('0') || Character > TEXT('9'))
            {
                return false;
            }
            Port = Port * 10 + int32(Character - TEXT('0'));
        }
        // Written before the range check: 70000 is stored although the result is false, so OutPort
        // counts only on true.
        OutPort = Port;
        return Port <= 65535;
    }
}

FInternetAddrBSD::FInternetAddrBSD(const FName& ProtocolType)
{
    // Any name other than IPv6 gives an IPv4 address.
    Storage.ss_family = ProtocolType == FNetworkProtocolTypes::IPv6 ? AF_INET6 : AF_INET;
}

void FInternetAddrBSD::SetFamilyKeepingPort(int Family)
{
    // With the family unchanged nothing is cleared, and the old address stays until the caller
    // overwrites it.
    if (Storage.ss_family == Family)
    {
        return;
    }
    // The port sits in a family-specific field, so it is read before the family changes and
    // written back after. Clearing in between removes leftovers of the old layout.
    const int32 Port = GetPort();
    Storage = sockaddr_storage{};
    Storage.ss_family = sa_family_t(Family);
    SetPort(Port);
}

void FInternetAddrBSD::SetIp(uint32 InAddr)
{
    SetFamilyKeepingPort(AF_INET);
    AsIPv4(Storage).sin_addr.s_addr = htonl(InAddr);
}

void FInternetAddrBSD::SetIp(const TCHAR* InAddr, bool& bIsValid)
{
    // Stays false on every early return, and none of them has touched Storage yet, so bad text
    // leaves the address as it was.
    bIsValid = false;
    if (InAddr == nullptr)
    {
        return;
    }
    FString Host = FString(InAddr).TrimStartAndEnd();
    FString PortText;
    // Brackets keep an IPv6 address apart from its port: "[::1]:80" gives host "::1" and port
    // "80". "[::1]" is accepted too, but "[::1]:" and "[::1]80" are not.
    if (Host.StartsWith(TEXT("[")))
    {
        int32 Close = INDEX_NONE;
        if (!Host.FindChar(TEXT(']'), Close))
        {
            return;
        }
        const FString After = Host.Mid(Close + 1);
        if (!After.IsEmpty() && !After.StartsWith(TEXT(":")))
        {
            return;
        }
        PortText = After.Mid(1);
        if (!After.IsEmpty() && PortText.IsEmpty())
        {
            return;
        }
        Host = Host.Mid(1, Close - 1);
    }
    else
    {
        int32 FirstColon = INDEX_NONE;
        int32 LastColon = INDEX_NONE;
        if (Host.FindChar(TEXT(':'), FirstColon) && Host.FindLastChar(TEXT(':'), LastColon) && FirstColon == LastColon)
        {
            PortText = Host.Mid(LastColon + 1);
            Host = Host.Left(LastColon);
            if (PortText.IsEmpty())
            {
                return;
            }
        }
    }

    int32 Port = 0;
    if (!PortText.IsEmpty() && !ParsePort(PortText, Port))
    {
        return;
    }

    const auto Narrow = StringCast<ANSICHAR>(*Host);
    in_addr IPv4{};
    in6_addr IPv6{};
    // inet_pton returns 1 only for a valid numeric address and looks up no names, so "localhost"
    // ends as invalid.
    if (inet_pton(AF_INET, Narrow.Get(), &IPv4) == 1)
    {
        SetFamilyKeepingPort(AF_INET);
        AsIPv4(Storage).sin_addr = IPv4;
    }
    else if (inet_pton(AF_INET6, Narrow.Get(), &IPv6) == 1)
    {
        SetFamilyKeepingPort(AF_INET6);
        AsIPv6(Storage).sin6_addr = IPv6;
    }
    else
    {
        return;
    }
    // Text without a port keeps the port set earlier.
    if (!PortText.IsEmpty())
    {
        SetPort(Port);
    }
    bIsValid = true;
}

void FInternetAddrBSD::GetIp(uint32& OutAddr) const
{
    // Remains the answer for an IPv6 address that is not IPv4-mapped.
    OutAddr = 0;
    if (Storage.ss_family == AF_INET)
    {
        OutAddr = ntohl(AsIPv4(Storage).sin_addr.s_addr);
    }
    else if (Storage.ss_family == AF_INET6 && IN6_IS_ADDR_V4MAPPED(&AsIPv6(Storage).sin6_addr))
    {
        uint32 Mapped;
        std::memcpy(&Mapped, &AsIPv6(Storage).sin6_addr.s6_addr[12], sizeof(Mapped));
        OutAddr = ntohl(Mapped);
    }
}

void FInternetAddrBSD::SetRawIp(const TArray<uint8>& RawAddr)
{
    // The length selects the family, and the bytes are taken in network order. Any other length
    // changes nothing.
    if (RawAddr.Num() == 4)
    {
        SetFamilyKeepingPort(AF_INET);
        std::memcpy(&AsIPv4(Storage).sin_addr, RawAddr.GetData(), 4);
    }
    else if (RawAddr.Num() == 16)
    {
        SetFamilyKeepingPort(AF_INET6);
        std::memcpy(&AsIPv6(Storage).sin6_addr, RawAddr.GetData(), 16);
    }
}

TArray<uint8> FInternetAddrBSD::GetRawIp() const
{
    TArray<uint8> Raw;
    if (Storage.ss_family == AF_INET)
    {
        Raw.Append(reinterpret_cast<const uint8*>(&AsIPv4(Storage).sin_addr), 4);
    }
    else if (Storage.ss_family == AF_INET6)
    {
        Raw.Append(reinterpret_cast<const uint8*>(&AsIPv6(Storage).sin6_addr), 16);
    }
    return Raw;
}

void FInternetAddrBSD::SetPort(int32 InPort)
{
    // The cast keeps only the low 16 bits, so the value should already lie within 0 to 65535.
    const uint16 NetworkPort = htons(uint16(InPort));
    if (Storage.ss_family == AF_INET6)
    {
        AsIPv6(Storage).sin6_port = NetworkPort;
    }
    else
    {
        AsIPv4(Storage).sin_port = NetworkPort;
    }
}

int32 FInternetAddrBSD::GetPort() const
{
    return ntohs(Storage.ss_family == AF_INET6 ? AsIPv6(Storage).sin6_port : AsIPv4(Storage).sin_port);
}

void FInternetAddrBSD::SetAnyAddress()
{
    if (Storage.ss_family == AF_INET6)
    {
        AsIPv6(Storage).sin6_addr = in6addr_any;
    }
    else
    {
        AsIPv4(Storage).sin_addr.s_addr = htonl(INADDR_ANY);
    }
}

void FInternetAddrBSD::SetBroadcastAddress()
{
    // IPv6 has no broadcast; its all-nodes multicast group stands in, as on the engine's platforms.
    if (Storage.ss_family == AF_INET6)
    {
        inet_pton(AF_INET6, "ff02::1", &AsIPv6(Storage).sin6_addr);
    }
    else
    {
        AsIPv4(Storage).sin_addr.s_addr = htonl(INADDR_BROADCAST);
    }
}

void FInternetAddrBSD::SetLoopbackAddress()
{
    if (Storage.ss_family == AF_INET6)
    {
        AsIPv6(Storage).sin6_addr = in6addr_loopback;
    }
    else
    {
        AsIPv4(Storage).sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
}

FString FInternetAddrBSD::ToString(bool bAppendPort) const
{
    char Text[INET6_ADDRSTRLEN] = {};
    if (Storage.ss_family == AF_INET6)
    {
        inet_ntop(AF_INET6, &AsIPv6(Storage).sin6_addr, Text, sizeof(Text));
        // The brackets separate the port's colon from those of the address, and SetIp can read the
        // form back.
        return bAppendPort ? FString::Printf(TEXT("[%hs]:%d"), Text, GetPort()) : FString(Text);
    }
    inet_ntop(AF_INET, &AsIPv4(Storage).sin_addr, Text, sizeof(Text));
    return bAppendPort ? FString::Printf(TEXT("%hs:%d"), Text, GetPort()) : FString(Text);
}

bool FInternetAddrBSD::operator==(const FInternetAddr& Other) const
{
    // Uses only the public interface, so the other side may be another implementation. An
    // IPv4-mapped IPv6 address does not equal its plain IPv4 form, as the protocols differ.
    return GetProtocolType() == Other.GetProtocolType() && GetRawIp() == Other.GetRawIp() &&
           GetPort() == Other.GetPort();
}

bool FInternetAddrBSD::IsValid() const
{
    return Storage.ss_family == AF_INET || Storage.ss_family == AF_INET6;
}

FName FInternetAddrBSD::GetProtocolType() const
{
    return Storage.ss_family == AF_INET6 ? FNetworkProtocolTypes::IPv6 : FNetworkProtocolTypes::IPv4;
}

TSharedRef<FInternetAddr> FInternetAddrBSD::Clone() const
{
    TSharedRef<FInternetAddrBSD> Copy = MakeShared<FInternetAddrBSD>(GetProtocolType());
    // Copying the whole storage also keeps the IPv6 fields that have no accessor here, such as the
    // scope.
    Copy->Storage = Storage;
    return Copy;
}

socklen_t FInternetAddrBSD::GetSockAddrLength() const
{
    // Socket calls expect the size of the family's own structure, not that of the whole storage.
    return Storage.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

void FInternetAddrBSD::SetFromSockAddr(const sockaddr_storage& InStorage)
{
    // Accepts any family as it comes; IsValid tells whether it is one of the two handled here.
    Storage = InStorage;
}

bool ToSockAddr(const FInternetAddr& Address, sockaddr_storage& OutStorage, socklen_t& OutLength)
{
    if (const FInternetAddrBSD* Native = dynamic_cast<const FInternetAddrBSD*>(&Address))
    {
        // Copies only the bytes that OutLength covers; the rest of OutStorage keeps its old
        // content.
        std::memcpy(&OutStorage, Native->GetSockAddr(), Native->GetSockAddrLength());
        OutLength = Native->GetSockAddrLength();
        return Native->IsValid();
    }
    FInternetAddrBSD Converted(Address.GetProtocolType());
    bool bIsValid = false;
    // The text is asked for without a port, which is then set as a number. If the text cannot be
    // read, both outputs stay untouched.
    Converted.SetIp(*Address.ToString(false), bIsValid);
    if (!bIsValid)
    {
        return false;
    }
    Converted.SetPort(Address.GetPort());
    std::memcpy(&OutStorage, Converted.GetSockAddr(), Converted.GetSockAddrLength());
    OutLength = Converted.GetSockAddrLength();
    return true;
}
