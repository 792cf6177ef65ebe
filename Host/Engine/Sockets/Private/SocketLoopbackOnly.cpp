/*
 * Holds a process-wide switch and, while it is on, permits only addresses that loop back to this
 * machine. The flag is atomic, so any thread may set or read it.
 */
#include "SocketLoopbackOnly.h"

#include "IPAddress.h"

#include <atomic>

namespace
{
    std::atomic<bool> bLoopbackOnly{false};

    bool IsIPv4Loopback(const uint8* Bytes) { return Bytes[0] == 127; }
}

void FSocketLoopbackOnly::Enable()
{
    bLoopbackOnly.store(true);
}

bool FSocketLoopbackOnly::IsEnabled()
{
    return bLoopbackOnly.load();
}

bool FSocketLoopbackOnly::Permits(const FInternetAddr& Address)
{
    if (!IsEnabled())
    {
        return true;
    }
    const TArray<uint8> Raw = Address.GetRawIp();
    if (Raw.Num() == 4)
    {
        return IsIPv4Loopback(Raw.GetData());
    }
    // Neither IPv4 nor IPv6, so it is refused.
    if (Raw.Num() != 16)
    {
        return false;
    }
    // ::1, or an IPv4 loopback address written as ::ffff:127.x.y.z.
    bool bLeadingZeros = true;
    for (int32 Index = 0; Index < 10; ++Index)
    {
        bLeadingZeros = bLeadingZeros && Raw[Index] == 0;
    }
    if (!bLeadingZeros)
    {
        return false;
    }
    if (Raw[10] == 0xff && Raw[11] == 0xff)
    {
        return IsIPv4Loopback(Raw.GetData() + 12);
    }
    return Raw[10] == 0 && Raw[11] == 0 && Raw[12] == 0 && Raw[13] == 0 && Raw[14] == 0 && Raw[15] == 1;
}
