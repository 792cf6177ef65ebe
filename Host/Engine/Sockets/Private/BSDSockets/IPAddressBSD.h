/*
 * Declares an internet address whose whole state is one sockaddr_storage, so it can be passed to
 * BSD socket calls without conversion. GetSockAddr and GetSockAddrLength belong together for
 * reading it, SetFromSockAddr replaces it in one go, and ToSockAddr does the same job for any
 * FInternetAddr.
 */
#pragma once

#include "IPAddress.h"

#include <netinet/in.h>
#include <sys/socket.h>

// An address as the BSD socket calls take it.
class FInternetAddrBSD final : public FInternetAddr
{
public:
    // 0.0.0.0 port 0 for IPv4, :: port 0 for IPv6.
    explicit FInternetAddrBSD(const FName& ProtocolType = FNetworkProtocolTypes::IPv4);

    void SetIp(uint32 InAddr) override;
    void SetIp(const TCHAR* InAddr, bool& bIsValid) override;
    void GetIp(uint32& OutAddr) const override;
    void SetRawIp(const TArray<uint8>& RawAddr) override;
    TArray<uint8> GetRawIp() const override;
    void SetPort(int32 InPort) override;
    int32 GetPort() const override;
    void SetAnyAddress() override;
    void SetBroadcastAddress() override;
    void SetLoopbackAddress() override;
    FString ToString(bool bAppendPort) const override;
    bool operator==(const FInternetAddr& Other) const override;
    bool IsValid() const override;
    FName GetProtocolType() const override;
    TSharedRef<FInternetAddr> Clone() const override;

    // Points into this object, so it is valid only while the object lives and shows later changes.
    const sockaddr* GetSockAddr() const { return reinterpret_cast<const sockaddr*>(&Storage); }
    socklen_t GetSockAddrLength() const;
    void SetFromSockAddr(const sockaddr_storage& InStorage);
    int GetFamily() const { return Storage.ss_family; }

private:
    void SetFamilyKeepingPort(int Family);

    // Starts zeroed, which gives the zero address and port; the constructor adds the family.
    sockaddr_storage Storage{};
};

// The address of another implementation of FInternetAddr is read through its text.
bool ToSockAddr(const FInternetAddr& Address, sockaddr_storage& OutStorage, socklen_t& OutLength);
