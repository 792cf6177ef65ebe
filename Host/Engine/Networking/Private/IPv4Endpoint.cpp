/*
 * Joins an IPv4 address and a port, and converts the pair to and from text and the socket
 * subsystem's own address object. The address crosses to and from that object as a number in host
 * byte order.
 */
#include "Interfaces/IPv4/IPv4Endpoint.h"

#include "IPAddress.h"
#include "SocketSubsystem.h"

const FIPv4Endpoint FIPv4Endpoint::Any(FIPv4Address::Any, 0);

FIPv4Endpoint::FIPv4Endpoint(const TSharedPtr<FInternetAddr>& InternetAddr)
{
    if (InternetAddr.IsValid())
    {
        uint32 Value = 0;
        InternetAddr->GetIp(Value);
        Address = FIPv4Address(Value);
        Port = uint16(InternetAddr->GetPort());
    }
}

TSharedRef<FInternetAddr> FIPv4Endpoint::ToInternetAddr() const
{
    TSharedRef<FInternetAddr> InternetAddr =
        ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM)->CreateInternetAddr(FNetworkProtocolTypes::IPv4);
    InternetAddr->SetIp(Address.GetValue());
    InternetAddr->SetPort(Port);
    return InternetAddr;
}

FString FIPv4Endpoint::ToString() const
{
    return FString::Printf(TEXT("%s:%u"), *Address.ToString(), uint32(Port));
}

bool FIPv4Endpoint::Parse(const FString& EndpointString, FIPv4Endpoint& OutEndpoint)
{
    FString AddressText;
    FString PortText;
    // Five characters at most keep the port sum at or below 99999, so the range check can wait
    // until after the loop.
    if (!EndpointString.Split(TEXT(":"), &AddressText, &PortText) || PortText.IsEmpty() || PortText.Len() > 5)
    {
        return false;
    }
    uint32 Port = 0;
    for (TCHAR Character : PortText)
    {
        if (Character < TEXT('0') || Character > TEXT('9'))
        {
            return false;
        }
        Port = Port * 10 + uint32(Character - TEXT('0'));
    }
    FIPv4Address Address;
    if (Port > 65535 || !FIPv4Address::Parse(AddressText, Address))
    {
        return false;
    }
    // Reached only when both halves passed, so a failure leaves OutEndpoint as it was.
    OutEndpoint = FIPv4Endpoint(Address, uint16(Port));
    return true;
}
