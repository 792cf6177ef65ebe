/*
 * Keeps the last socket error of each thread, and translates system errno values into the engine's
 * codes and those codes into names. An error is recorded either as a ready code or as an errno,
 * and is read back on the same thread as a code or as its name.
 */
#include "BSDSockets/SocketErrors.h"

#include <cerrno>

namespace
{
    // One value per thread, so a failure on a receiving thread cannot replace the error another
    // thread is about to read. It has to be read on the thread that recorded it.
    thread_local ESocketErrors LastError = SE_NO_ERROR;
}

void RecordSocketError(ESocketErrors Error)
{
    LastError = Error;
}

void RecordSocketErrno(int ErrnoValue)
{
    // The errno should be captured right after the failing call, before another library call
    // changes it. Recording 0 resets the state to SE_NO_ERROR.
    LastError = TranslateErrno(ErrnoValue);
}

ESocketErrors LastSocketError()
{
    // Reading does not clear the value; it stays until the next one is recorded.
    return LastError;
}

ESocketErrors TranslateErrno(int ErrnoValue)
{
    switch (ErrnoValue)
    {
    case 0: return SE_NO_ERROR;
    case EINTR: return SE_EINTR;
    case EBADF: return SE_EBADF;
    case EACCES: return SE_EACCES;
    case EFAULT: return SE_EFAULT;
    case EINVAL: return SE_EINVAL;
    case EMFILE: return SE_EMFILE;
    // On Linux EWOULDBLOCK is the same number as EAGAIN, so this label covers both and a second
    // one would not compile.
    case EAGAIN: return SE_EWOULDBLOCK;
    case EINPROGRESS: return SE_EINPROGRESS;
    case EALREADY: return SE_EALREADY;
    case ENOTSOCK: return SE_ENOTSOCK;
    case EDESTADDRREQ: return SE_EDESTADDRREQ;
    case EMSGSIZE: return SE_EMSGSIZE;
    case EPROTOTYPE: return SE_EPROTOTYPE;
    case ENOPROTOOPT: return SE_ENOPROTOOPT;
    case EPROTONOSUPPORT: return SE_EPROTONOSUPPORT;
    case EOPNOTSUPP: return SE_EOPNOTSUPP;
    case EAFNOSUPPORT: return SE_EAFNOSUPPORT;
    case EADDRINUSE: return SE_EADDRINUSE;
    case EADDRNOTAVAIL: return SE_EADDRNOTAVAIL;
    case ENETDOWN: return SE_ENETDOWN;
    case ENETUNREACH: return SE_ENETUNREACH;
    case ENETRESET: return SE_ENETRESET;
    case ECONNABORTED: return SE_ECONNABORTED;
    // Both mean the connection is gone, so callers have a single code to test but cannot tell the
    // two apart.
    case ECONNRESET:
    case EPIPE: return SE_ECONNRESET;
    case ENOBUFS: return SE_ENOBUFS;
    case EISCONN: return SE_EISCONN;
    case ENOTCONN: return SE_ENOTCONN;
    case ESHUTDOWN: return SE_ESHUTDOWN;
    case ETIMEDOUT: return SE_ETIMEDOUT;
    case ECONNREFUSED: return SE_ECONNREFUSED;
    case EHOSTDOWN: return SE_EHOSTDOWN;
    case EHOSTUNREACH: return SE_EHOSTUNREACH;
    // An errno without a case of its own ends here, and its number is not kept.
    default: return SE_SYSTEM;
    }
}

const TCHAR* DescribeSocketError(ESocketErrors Error)
{
    if (Error == SE_GET_LAST_ERROR_CODE)
    {
        // This code is a request rather than an error: after EBADF was recorded on this thread,
        // the result is "SE_EBADF".
        Error = LastError;
    }
    switch (Error)
    {
    case SE_NO_ERROR: return TEXT("SE_NO_ERROR");
    case SE_EINTR: return TEXT("SE_EINTR");
    case SE_EBADF: return TEXT("SE_EBADF");
    case SE_EACCES: return TEXT("SE_EACCES");
    case SE_EFAULT: return TEXT("SE_EFAULT");
    case SE_EINVAL: return TEXT("SE_EINVAL");
    case SE_EMFILE: return TEXT("SE_EMFILE");
    case SE_EWOULDBLOCK: return TEXT("SE_EWOULDBLOCK");
    case SE_EINPROGRESS: return TEXT("SE_EINPROGRESS");
    case SE_EALREADY: return TEXT("SE_EALREADY");
    case SE_ENOTSOCK: return TEXT("SE_ENOTSOCK");
    case SE_EDESTADDRREQ: return TEXT("SE_EDESTADDRREQ");
    case SE_EMSGSIZE: return TEXT("SE_EMSGSIZE");
    case SE_EPROTOTYPE: return TEXT("SE_EPROTOTYPE");
    case SE_ENOPROTOOPT: return TEXT("SE_ENOPROTOOPT");
    case SE_EPROTONOSUPPORT: return TEXT("SE_EPROTONOSUPPORT");
    case SE_EOPNOTSUPP: return TEXT("SE_EOPNOTSUPP");
    case SE_EAFNOSUPPORT: return TEXT("SE_EAFNOSUPPORT");
    case SE_EADDRINUSE: return TEXT("SE_EADDRINUSE");
    case SE_EADDRNOTAVAIL: return TEXT("SE_EADDRNOTAVAIL");
    case SE_ENETDOWN: return TEXT("SE_ENETDOWN");
    case SE_ENETUNREACH: return TEXT("SE_ENETUNREACH");
    case SE_ENETRESET: return TEXT("SE_ENETRESET");
    case SE_ECONNABORTED: return TEXT("SE_ECONNABORTED");
    case SE_ECONNRESET: return TEXT("SE_ECONNRESET");
    case SE_ENOBUFS: return TEXT("SE_ENOBUFS");
    case SE_EISCONN: return TEXT("SE_EISCONN");
    case SE_ENOTCONN: return TEXT("SE_ENOTCONN");
    case SE_ESHUTDOWN: return TEXT("SE_ESHUTDOWN");
    case SE_ETIMEDOUT: return TEXT("SE_ETIMEDOUT");
    case SE_ECONNREFUSED: return TEXT("SE_ECONNREFUSED");
    case SE_EHOSTDOWN: return TEXT("SE_EHOSTDOWN");
    case SE_EHOSTUNREACH: return TEXT("SE_EHOSTUNREACH");
    // TranslateErrno produces neither this code nor the next, so they arrive here only as ready
    // codes.
    case SE_HOST_NOT_FOUND: return TEXT("SE_HOST_NOT_FOUND");
    case SE_NO_DATA: return TEXT("SE_NO_DATA");
    // Covers SE_SYSTEM itself and any code without a case above.
    default: return TEXT("SE_SYSTEM");
    }
}
