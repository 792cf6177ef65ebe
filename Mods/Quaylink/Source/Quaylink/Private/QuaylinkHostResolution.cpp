#include "Async/TaskGraphInterfaces.h"
#include "DNSClientFTP.h"
#include "HAL/PlatformProcess.h"
#include "IPAddress.h"
#include "QuaylinkBPLibrary.h"
#include "SocketSubsystem.h"

ISocketSubsystem* UQuaylinkBPLibrary::getSocketSubSystem()
{
    const bool bSystem = FTPClientBPLibrary != nullptr && FTPClientBPLibrary->useSystemSocketPlatform;
    return bSystem ? ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM) : ISocketSubsystem::Get();
}

FString UQuaylinkBPLibrary::resolveDomain(FString domain, const FString& dnsServerAddress, int32 dnsServerPort)
{
    TArray<FString> Pieces;
    if (domain.ParseIntoArray(Pieces, TEXT("."), true) == 4 && domain.Len() >= 7 && domain.Len() <= 15)
    {
        return domain;
    }
    if (domain.ParseIntoArray(Pieces, TEXT(":"), true) >= 2)
    {
        return domain;
    }

    FResolveInfo* Lookup = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM)->GetHostByName(TCHAR_TO_ANSI(*domain));
    while (Lookup != nullptr && !Lookup->IsComplete())
    {
        FPlatformProcess::Sleep(0.001f);
    }
    const bool bFound = Lookup != nullptr && Lookup->GetErrorCode() == 0;
    const FString Address = bFound ? Lookup->GetResolvedAddress().ToString(false) : FString();
    delete Lookup;
    if (bFound)
    {
        return Address;
    }

    if (dnsClient == nullptr && IsInGameThread())
    {
        ensureDNSClient();
    }
    if (dnsClient == nullptr)
    {
        return FString();
    }
    dnsClient->sendDNSQuery(getSocketSubSystem(), domain, true, dnsServerAddress, dnsServerPort);
    for (int32 Attempt = 0; Attempt < 100 && dnsClient->isBusy(); ++Attempt)
    {
        FPlatformProcess::Sleep(0.01f);
    }
    return dnsClient->isBusy() ? FString() : dnsClient->getResolvedIP();
}
