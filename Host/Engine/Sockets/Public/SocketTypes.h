/*
 * Gives the socket layer its shared vocabulary: plain enumerations for states, modes, flags and
 * errors, and FName constants for socket kinds and protocols.
 */
#pragma once

// The socket layer's enumerations and names, as the engine spells them.

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

enum ESocketType
{
    SOCKTYPE_Unknown,
    SOCKTYPE_Datagram,
    SOCKTYPE_Streaming,
};

enum ESocketConnectionState
{
    SCS_NotConnected,
    SCS_Connected,
    SCS_ConnectionError,
};

enum class ESocketShutdownMode
{
    Read,
    Write,
    ReadWrite,
};

namespace ESocketWaitConditions
{
    enum Type
    {
        WaitForRead,
        WaitForWrite,
        WaitForReadOrWrite,
    };
}

namespace ESocketReceiveFlags
{
    enum Type
    {
        // Peek and WaitAll are separate bits, so a combined value such as 0x102 still shows both.
        None = 0,
        Peek = 2,
        WaitAll = 0x100,
    };
}

enum ESocketErrors
{
    // Values count up from 0 in this order, so inserting an entry renumbers those after it.
    SE_NO_ERROR,
    SE_EINTR,
    SE_EBADF,
    SE_EACCES,
    SE_EFAULT,
    SE_EINVAL,
    SE_EMFILE,
    SE_EWOULDBLOCK,
    SE_EINPROGRESS,
    SE_EALREADY,
    SE_ENOTSOCK,
    SE_EDESTADDRREQ,
    SE_EMSGSIZE,
    SE_EPROTOTYPE,
    SE_ENOPROTOOPT,
    SE_EPROTONOSUPPORT,
    SE_EOPNOTSUPP,
    SE_EAFNOSUPPORT,
    SE_EADDRINUSE,
    SE_EADDRNOTAVAIL,
    SE_ENETDOWN,
    SE_ENETUNREACH,
    SE_ENETRESET,
    SE_ECONNABORTED,
    SE_ECONNRESET,
    SE_ENOBUFS,
    SE_EISCONN,
    SE_ENOTCONN,
    SE_ESHUTDOWN,
    SE_ETIMEDOUT,
    SE_ECONNREFUSED,
    SE_EHOSTDOWN,
    SE_EHOSTUNREACH,
    SE_HOST_NOT_FOUND,
    SE_NO_DATA,
    SE_SYSTEM,
    // Not an error but a request: as the default argument of GetSocketError it asks for the text
    // of the last error.
    SE_GET_LAST_ERROR_CODE,
};

// The kinds of socket that ISocketSubsystem::CreateSocket takes.
SOCKETS_API extern const FName NAME_Stream;
SOCKETS_API extern const FName NAME_DGram;

struct SOCKETS_API FNetworkProtocolTypes
{
    static const FName IPv4;
    static const FName IPv6;
};
