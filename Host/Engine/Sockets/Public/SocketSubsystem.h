#pragma once

// The socket subsystems: factories for sockets and addresses, and host lookup.
//
// The host has two, both over the operating system's BSD sockets: the default one (ISocketSubsystem::Get()), which
// the game's online layer may replace on the real platform, and the platform's own, named PLATFORM_SOCKETSUBSYSTEM.
// They live until the process ends.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "IPAddress.h"
#include "Logging/LogMacros.h"
#include "SocketTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class FSocket;

SOCKETS_API DECLARE_LOG_CATEGORY_EXTERN(LogSockets, Log, All);

// The name under which the engine registers the operating system's own subsystem on the game's platform.
#define PLATFORM_SOCKETSUBSYSTEM FName(TEXT("WINDOWS"))

class SOCKETS_API ISocketSubsystem
{
public:
    // NAME_None gives the default subsystem; an unknown name gives null.
    static ISocketSubsystem* Get(const FName& SubsystemName = NAME_None);

    virtual ~ISocketSubsystem() = default;

    // SocketType is NAME_Stream or NAME_DGram; ProtocolType FNetworkProtocolTypes::IPv4 or IPv6 (IPv4 when
    // none). Null, with the reason as the last error, when the platform refuses.
    virtual FSocket* CreateSocket(const FName& SocketType, const FString& SocketDescription,
                                  const FName& ProtocolType) = 0;
    virtual void DestroySocket(FSocket* Socket) = 0;

    // An IPv4 address 0.0.0.0, port 0.
    virtual TSharedRef<FInternetAddr> CreateInternetAddr() = 0;
    virtual TSharedRef<FInternetAddr> CreateInternetAddr(const FName ProtocolType) = 0;

    // Looks the name up and hands back the finished lookup, which the caller deletes.
    virtual FResolveInfo* GetHostByName(const ANSICHAR* HostName) = 0;
    virtual ESocketErrors GetHostByName(const ANSICHAR* HostName, FInternetAddr& OutAddr) = 0;

    // The error of this thread's last failed socket call.
    virtual ESocketErrors GetLastErrorCode() = 0;
    virtual const TCHAR* GetSocketError(ESocketErrors Code = SE_GET_LAST_ERROR_CODE) = 0;
};
