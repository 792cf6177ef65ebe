/*
 * Declares the socket subsystem that opens BSD sockets, makes addresses and looks up names; it has
 * no fields of its own, as the last error is kept per thread elsewhere.
 */
#pragma once

#include "SocketSubsystem.h"

// A socket subsystem over the platform's BSD sockets; the host makes two (SocketSubsystem.h).
class FSocketSubsystemBSD final : public ISocketSubsystem
{
public:
    FSocket* CreateSocket(const FName& SocketType, const FString& SocketDescription,
                          const FName& ProtocolType) override;
    // Also closes the descriptor, through the socket's destructor.
    void DestroySocket(FSocket* Socket) override;
    TSharedRef<FInternetAddr> CreateInternetAddr() override;
    TSharedRef<FInternetAddr> CreateInternetAddr(const FName ProtocolType) override;
    FResolveInfo* GetHostByName(const ANSICHAR* HostName) override;
    ESocketErrors GetHostByName(const ANSICHAR* HostName, FInternetAddr& OutAddr) override;
    ESocketErrors GetLastErrorCode() override;
    const TCHAR* GetSocketError(ESocketErrors Code) override;
};
