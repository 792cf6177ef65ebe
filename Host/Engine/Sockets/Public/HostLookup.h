#pragma once

// Host API: how the socket subsystems turn host names into addresses. By default literal addresses stand for
// themselves and other names go to the operating system's resolver (only "localhost" while the loopback-only
// switch is on). Tests put their own table in its place, so that a name never leaves the machine; a replaced
// lookup sees every name, literal addresses included.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"

struct SOCKETS_API FHostLookup
{
    // Fills the addresses found, as text, best first; false when there are none.
    using FResolver = TFunction<bool(const FString& HostName, TArray<FString>& OutAddresses)>;

    static void Replace(FResolver Resolver);
    static void Restore();

    static bool Resolve(const FString& HostName, TArray<FString>& OutAddresses);
};
