#pragma once

// Host API: the loopback-only switch. Test processes turn it on at start so that nothing they do can send a packet
// beyond this machine: from then on every Connect and SendTo to an address outside 127.0.0.0/8 and ::1 (IPv4
// loopback addresses written as IPv6 included) fails with SE_ENETUNREACH and an Error in LogSockets, and host
// lookup answers only literal addresses, "localhost" and what a test put in its place (HostLookup.h), never
// asking the system's resolver. It cannot be turned off again.

#include "CoreTypes.h"

class FInternetAddr;

struct SOCKETS_API FSocketLoopbackOnly
{
    static void Enable();
    static bool IsEnabled();
    // Whether the switch lets the address be reached (always, while it is off).
    static bool Permits(const FInternetAddr& Address);
};
