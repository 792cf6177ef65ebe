/*
 * Carries out socket operations as BSD system calls on one descriptor and reports each outcome as
 * a bool plus a recorded error. Connect and SendTo convert the address first, then ask the
 * loopback-only switch, and only then enter the kernel. Waiting goes through PollFor, which
 * Connect and Send also use to finish interrupted or stalled work. bNonBlocking, set by
 * SetNonBlocking, decides whether a call that would block counts as success. Calls that a signal
 * interrupts are resumed, not reported as failures.
 */
#include "BSDSockets/SocketsBSD.h"

#include "BSDSockets/IPAddressBSD.h"
#include "BSDSockets/SocketErrors.h"
#include "SocketLoopbackOnly.h"
#include "SocketSubsystem.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>

namespace
{
    int ReceiveFlagsOf(ESocketReceiveFlags::Type Flags)
    {
        int Native = 0;
        if (Flags & ESocketReceiveFlags::Peek)
        {
            Native |= MSG_PEEK;
        }
        if (Flags & ESocketReceiveFlags::WaitAll)
        {
            Native |= MSG_WAITALL;
        }
        return Native;
    }

    // Rounds up, so that a wait of 0.2 ms becomes 1 ms and not a poll that returns at once.
    int MillisecondsOf(const FTimespan& WaitTime)
    {
        const double Milliseconds = std::ceil(WaitTime.GetTotalMilliseconds());
        // Zero and negative waits both become 0, because poll takes a negative number to mean that
        // it should wait without limit.
        if (!(Milliseconds > 0.0))
        {
            return 0;
        }
        // poll takes an int, so waits beyond INT_MAX milliseconds, about 24.8 days, are cut to
        // that.
        return Milliseconds >= double(INT_MAX) ? INT_MAX : int(Milliseconds);
    }

    // POSIX allows the two codes to differ, so both are tested.
    bool IsWouldBlock(int ErrnoValue) { return ErrnoValue == EAGAIN || ErrnoValue == EWOULDBLOCK; }
}

FSocketBSD::FSocketBSD(int InDescriptor, ESocketType InSocketType, const FString& InSocketDescription,
                       const FName& InSocketProtocol)
    : FSocket(InSocketType, InSocketDescription, InSocketProtocol), Descriptor(InDescriptor)
{
}

FSocketBSD::~FSocketBSD()
{
    // Does nothing more if Close was called before, since the descriptor is then -1.
    Close();
}

bool FSocketBSD::Shutdown(ESocketShutdownMode Mode)
{
    const int How = Mode == ESocketShutdownMode::Read    ? SHUT_RD
                    : Mode == ESocketShutdownMode::Write ? SHUT_WR
                                                         : SHUT_RDWR;
    if (shutdown(Descriptor, How) != 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    return true;
}

bool FSocketBSD::Close()
{
    if (Descriptor < 0)
    {
        return false;
    }
    const int Result = close(Descriptor);
    // Forgotten even when close reports an error: Linux has released the number by then, and
    // closing it again could hit a descriptor that another thread has just opened.
    Descriptor = -1;
    return Result == 0;
}

bool FSocketBSD::Bind(const FInternetAddr& Addr)
{
    // Large enough for an IPv4 or an IPv6 address; Length tells the kernel how much of it counts.
    sockaddr_storage Storage{};
    socklen_t Length = 0;
    if (!ToSockAddr(Addr, Storage, Length))
    {
        RecordSocketError(SE_EINVAL);
        return false;
    }
    if (bind(Descriptor, reinterpret_cast<const sockaddr*>(&Storage), Length) != 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    return true;
}

// Runs before the system call in Connect and SendTo, so a refused address causes no traffic. The
// caller sees the same SE_ENETUNREACH as for a network that is down.
bool FSocketBSD::CheckReachable(const FInternetAddr& Addr) const
{
    if (FSocketLoopbackOnly::Permits(Addr))
    {
        return true;
    }
    UE_LOG(LogSockets, Error, TEXT("Refused to reach %s: the loopback-only switch keeps this process on this machine"),
           *Addr.ToString(true));
    RecordSocketError(SE_ENETUNREACH);
    return false;
}

bool FSocketBSD::Connect(const FInternetAddr& Addr)
{
    sockaddr_storage Storage{};
    socklen_t Length = 0;
    if (!ToSockAddr(Addr, Storage, Length))
    {
        RecordSocketError(SE_EINVAL);
        return false;
    }
    if (!CheckReachable(Addr))
    {
        return false;
    }
    if (connect(Descriptor, reinterpret_cast<const sockaddr*>(&Storage), Length) == 0)
    {
        return true;
    }
    int Error = errno;
    // On a non-blocking socket true means only that the connection has been started. The caller
    // waits for the socket to become writable and then asks GetConnectionState for the outcome.
    if (bNonBlocking && (Error == EINPROGRESS || IsWouldBlock(Error)))
    {
        return true;
    }
    if (Error == EINTR)
    {
        // An interrupted connect goes on by itself; its outcome is read once the socket is writable.
        short Returned = 0;
        PollFor(POLLOUT, FTimespan::FromSeconds(3600.0), Returned);
        socklen_t ErrorLength = sizeof(Error);
        // Replaces EINTR in Error with the result of the connection attempt, so a refusal is
        // recorded below as a refusal and not as an interruption.
        getsockopt(Descriptor, SOL_SOCKET, SO_ERROR, &Error, &ErrorLength);
        if (Error == 0)
        {
            return true;
        }
    }
    RecordSocketErrno(Error);
    return false;
}

bool FSocketBSD::Listen(int32 MaxBacklog)
{
    if (listen(Descriptor, MaxBacklog) != 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    return true;
}

bool FSocketBSD::WaitForPendingConnection(bool& bHasPendingConnection, const FTimespan& WaitTime)
{
    short Returned = 0;
    // The flag and the return value answer different questions. When the time runs out Returned
    // stays 0, so the flag is false and the call still returns true; POLLERR or POLLNVAL makes it
    // return false.
    bHasPendingConnection = PollFor(POLLIN, WaitTime, Returned) && (Returned & POLLIN);
    return !(Returned & (POLLERR | POLLNVAL));
}

bool FSocketBSD::HasPendingData(uint32& PendingDataSize)
{
    PendingDataSize = 0;
    int Pending = 0;
    // False means either that nothing is waiting or that the query failed; an error is recorded
    // only for the failure. An empty datagram has a size of 0 and so counts as nothing waiting.
    if (Descriptor < 0 || ioctl(Descriptor, FIONREAD, &Pending) != 0)
    {
        // With a closed descriptor ioctl was never called, so errno would be left over from some
        // earlier call.
        RecordSocketErrno(Descriptor < 0 ? EBADF : errno);
        return false;
    }
    PendingDataSize = uint32(Pending > 0 ? Pending : 0);
    return PendingDataSize > 0;
}

FSocket* FSocketBSD::Accept(const FString& InSocketDescription)
{
    // For callers that do not need the peer's address.
    FInternetAddrBSD Ignored;
    return Accept(Ignored, InSocketDescription);
}

FSocket* FSocketBSD::Accept(FInternetAddr& OutAddr, const FString& InSocketDescription)
{
    sockaddr_storage Storage{};
    socklen_t Length = sizeof(Storage);
    int Accepted;
    while ((Accepted = accept4(Descriptor, reinterpret_cast<sockaddr*>(&Storage), &Length, SOCK_CLOEXEC)) < 0 &&
           errno == EINTR)
    {
        // The kernel writes the address size back into Length, so the full capacity is restored
        // before each retry.
        Length = sizeof(Storage);
    }
    if (Accepted < 0)
    {
        RecordSocketErrno(errno);
        return nullptr;
    }
    // An address of another implementation is left untouched, and the accept still succeeds.
    if (FInternetAddrBSD* Native = dynamic_cast<FInternetAddrBSD*>(&OutAddr))
    {
        Native->SetFromSockAddr(Storage);
    }
    // The new socket starts out blocking even if the listener is not, because Linux does not pass
    // O_NONBLOCK on through accept4. That agrees with the initial value of bNonBlocking. The
    // caller owns the returned object.
    return new FSocketBSD(Accepted, SOCKTYPE_Streaming, InSocketDescription, GetProtocol());
}

bool FSocketBSD::SendTo(const uint8* Data, int32 Count, int32& BytesSent, const FInternetAddr& Destination)
{
    BytesSent = 0;
    sockaddr_storage Storage{};
    socklen_t Length = 0;
    if (!ToSockAddr(Destination, Storage, Length))
    {
        RecordSocketError(SE_EINVAL);
        return false;
    }
    if (!CheckReachable(Destination))
    {
        return false;
    }
    ssize_t Sent;
    // Without MSG_NOSIGNAL a write to a broken connection would raise SIGPIPE, which ends the
    // process by default. A negative Count is sent as 0, since as a size_t it would become a huge
    // length.
    while ((Sent = sendto(Descriptor, Data, size_t(Count > 0 ? Count : 0), MSG_NOSIGNAL,
                          reinterpret_cast<const sockaddr*>(&Storage), Length)) < 0 &&
           errno == EINTR)
    {
    }
    if (Sent < 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    BytesSent = int32(Sent);
    return true;
}

// Repeats until the kernel has taken the whole buffer. On failure BytesSent still holds what was
// taken before the error.
bool FSocketBSD::Send(const uint8* Data, int32 Count, int32& BytesSent)
{
    BytesSent = 0;
    while (BytesSent < Count)
    {
        const ssize_t Sent = send(Descriptor, Data + BytesSent, size_t(Count - BytesSent), MSG_NOSIGNAL);
        if (Sent > 0)
        {
            BytesSent += int32(Sent);
            continue;
        }
        // A send that returns 0 makes no progress, so it is treated as a broken pipe instead of
        // being repeated endlessly.
        const int Error = Sent < 0 ? errno : EPIPE;
        if (Error == EINTR)
        {
            continue;
        }
        // A full buffer is no failure on a non-blocking socket. If 600 of 1000 bytes were taken
        // before it filled up, the result is true with BytesSent at 600, and the caller must send
        // the other 400 later.
        if (IsWouldBlock(Error) && bNonBlocking)
        {
            return true;
        }
        if (IsWouldBlock(Error))
        {
            // A send time-out on a blocking socket: wait until there is room again.
            short Returned = 0;
            if (PollFor(POLLOUT, FTimespan::FromSeconds(3600.0), Returned) && !(Returned & (POLLERR | POLLHUP)))
            {
                continue;
            }
        }
        RecordSocketErrno(Error);
        return false;
    }
    return true;
}

bool FSocketBSD::RecvFrom(uint8* Data, int32 BufferSize, int32& BytesRead, FInternetAddr& Source,
                          ESocketReceiveFlags::Type Flags)
{
    BytesRead = 0;
    if (BufferSize <= 0)
    {
        RecordSocketError(SE_EINVAL);
        return false;
    }
    sockaddr_storage Storage{};
    socklen_t Length = sizeof(Storage);
    ssize_t Received;
    while ((Received = recvfrom(Descriptor, Data, size_t(BufferSize), ReceiveFlagsOf(Flags),
                                reinterpret_cast<sockaddr*>(&Storage), &Length)) < 0 &&
           errno == EINTR)
    {
        Length = sizeof(Storage);
    }
    if (Received < 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    // As in Accept, the sender is filled in only for this subsystem's own address type.
    if (FInternetAddrBSD* Native = dynamic_cast<FInternetAddrBSD*>(&Source))
    {
        Native->SetFromSockAddr(Storage);
    }
    BytesRead = int32(Received);
    // Zero bytes from a datagram socket are an empty datagram and a success; from a stream they
    // mean that the peer has finished sending.
    return GetSocketType() != SOCKTYPE_Streaming || BytesRead > 0;
}

bool FSocketBSD::Recv(uint8* Data, int32 BufferSize, int32& BytesRead, ESocketReceiveFlags::Type Flags)
{
    BytesRead = 0;
    // With no room recv could return 0 on a stream, which would look like the peer closing the
    // connection.
    if (BufferSize <= 0)
    {
        RecordSocketError(SE_EINVAL);
        return false;
    }
    ssize_t Received;
    while ((Received = recv(Descriptor, Data, size_t(BufferSize), ReceiveFlagsOf(Flags))) < 0 && errno == EINTR)
    {
    }
    if (Received < 0)
    {
        // Copied at once, because later calls may change errno.
        const int Error = errno;
        RecordSocketErrno(Error);
        // A stream with nothing to read yet returns true with BytesRead at 0, while the recorded
        // error still says that it would have blocked. For a datagram socket the same case is
        // false.
        return GetSocketType() == SOCKTYPE_Streaming && IsWouldBlock(Error);
    }
    BytesRead = int32(Received);
    // True with no bytes already means that a stream has no data yet, so the peer's orderly close
    // has to be false, with SE_ECONNRESET recorded.
    if (BytesRead == 0 && GetSocketType() == SOCKTYPE_Streaming)
    {
        RecordSocketError(SE_ECONNRESET);
        return false;
    }
    return true;
}

bool FSocketBSD::PollFor(short Events, FTimespan WaitTime, short& OutReturnedEvents) const
{
    OutReturnedEvents = 0;
    // poll skips negative descriptors and would just sit out the whole wait, so a closed socket is
    // turned away first.
    if (Descriptor < 0)
    {
        RecordSocketError(SE_EBADF);
        return false;
    }
    pollfd Poll{Descriptor, Events, 0};
    const double Deadline = std::ceil(WaitTime.GetTotalMilliseconds());
    int Remaining = MillisecondsOf(WaitTime);
    timespec Start;
    // The monotonic clock keeps the wait right when the system time is changed meanwhile.
    clock_gettime(CLOCK_MONOTONIC, &Start);
    int Result;
    while ((Result = poll(&Poll, 1, Remaining)) < 0 && errno == EINTR)
    {
        timespec Now;
        clock_gettime(CLOCK_MONOTONIC, &Now);
        const double Elapsed = double(Now.tv_sec - Start.tv_sec) * 1000.0 + double(Now.tv_nsec - Start.tv_nsec) / 1e6;
        // Only the rest of the time is waited after a signal: a wait of 100 ms interrupted after
        // 30.4 ms goes on for 70 ms. Otherwise repeated signals could stretch it without end.
        Remaining = Elapsed >= Deadline ? 0 : int(std::ceil(Deadline - Elapsed));
    }
    if (Result < 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    // May hold POLLERR, POLLHUP or POLLNVAL though nobody asked for them, so callers test the bits
    // themselves.
    OutReturnedEvents = Poll.revents;
    if (Result == 0)
    {
        // poll does not treat a time-out as an error and sets no errno, so the code is recorded by
        // hand.
        RecordSocketError(SE_ETIMEDOUT);
    }
    return Result > 0;
}

bool FSocketBSD::Wait(ESocketWaitConditions::Type Condition, FTimespan WaitTime)
{
    const short Events = Condition == ESocketWaitConditions::WaitForRead    ? POLLIN
                         : Condition == ESocketWaitConditions::WaitForWrite ? POLLOUT
                                                                             : short(POLLIN | POLLOUT);
    short Returned = 0;
    // A hang-up or an error counts as ready too, so the caller goes on to the read or write that
    // will report it.
    return PollFor(Events, WaitTime, Returned) && (Returned & (Events | POLLHUP | POLLERR | POLLNVAL));
}

ESocketConnectionState FSocketBSD::GetConnectionState()
{
    if (Descriptor < 0)
    {
        return SCS_NotConnected;
    }
    int Error = 0;
    socklen_t ErrorLength = sizeof(Error);
    // Catches a failed background connect. Reading SO_ERROR also clears it, so the same error
    // cannot be fetched from the socket again.
    if (getsockopt(Descriptor, SOL_SOCKET, SO_ERROR, &Error, &ErrorLength) != 0 || Error != 0)
    {
        return SCS_ConnectionError;
    }
    short Returned = 0;
    // An empty time span makes this a look without waiting. POLLRDHUP shows that the peer has shut
    // down its sending side, even while unread data remains.
    if (PollFor(POLLIN | POLLRDHUP, FTimespan(), Returned))
    {
        if (Returned & (POLLERR | POLLHUP | POLLRDHUP | POLLNVAL))
        {
            return SCS_ConnectionError;
        }
        uint8 Probe = 0;
        // A readable stream that yields 0 bytes has been closed by the peer. Peeking leaves real
        // data for the next Recv, and MSG_DONTWAIT keeps the probe from blocking. Datagram sockets
        // are left out because an empty datagram also gives 0.
        if (GetSocketType() == SOCKTYPE_Streaming && recv(Descriptor, &Probe, 1, MSG_PEEK | MSG_DONTWAIT) == 0)
        {
            return SCS_ConnectionError;
        }
    }
    sockaddr_storage Peer{};
    socklen_t PeerLength = sizeof(Peer);
    // No error is pending, yet the socket may still be connecting or may never have been
    // connected; getpeername succeeds only when there is a peer.
    return getpeername(Descriptor, reinterpret_cast<sockaddr*>(&Peer), &PeerLength) == 0 ? SCS_Connected
                                                                                          : SCS_NotConnected;
}

void FSocketBSD::GetAddress(FInternetAddr& OutAddr)
{
    sockaddr_storage Storage{};
    socklen_t Length = sizeof(Storage);
    // There is no return value, so a failure shows only in the recorded error, with OutAddr
    // unchanged.
    if (getsockname(Descriptor, reinterpret_cast<sockaddr*>(&Storage), &Length) != 0)
    {
        RecordSocketErrno(errno);
        return;
    }
    if (FInternetAddrBSD* Native = dynamic_cast<FInternetAddrBSD*>(&OutAddr))
    {
        Native->SetFromSockAddr(Storage);
    }
}

bool FSocketBSD::GetPeerAddress(FInternetAddr& OutAddr)
{
    sockaddr_storage Storage{};
    socklen_t Length = sizeof(Storage);
    if (getpeername(Descriptor, reinterpret_cast<sockaddr*>(&Storage), &Length) != 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    if (FInternetAddrBSD* Native = dynamic_cast<FInternetAddrBSD*>(&OutAddr))
    {
        Native->SetFromSockAddr(Storage);
    }
    return true;
}

bool FSocketBSD::SetNonBlocking(bool bIsNonBlocking)
{
    // The present flags are read first so that only O_NONBLOCK changes and the others survive.
    const int Flags = fcntl(Descriptor, F_GETFL, 0);
    if (Flags < 0 || fcntl(Descriptor, F_SETFL, bIsNonBlocking ? (Flags | O_NONBLOCK) : (Flags & ~O_NONBLOCK)) != 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    // Set only after the kernel has agreed, as Connect and Send rely on it to interpret a call
    // that would block.
    bNonBlocking = bIsNonBlocking;
    return true;
}

// Serves the options whose value is a plain int; SetLinger needs a struct and makes its own call.
bool FSocketBSD::SetOption(int Level, int Name, int Value)
{
    if (setsockopt(Descriptor, Level, Name, &Value, sizeof(Value)) != 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    return true;
}

bool FSocketBSD::SetBroadcast(bool bAllowBroadcast)
{
    return SetOption(SOL_SOCKET, SO_BROADCAST, bAllowBroadcast ? 1 : 0);
}

bool FSocketBSD::SetNoDelay(bool bIsNoDelay)
{
    return SetOption(IPPROTO_TCP, TCP_NODELAY, bIsNoDelay ? 1 : 0);
}

bool FSocketBSD::SetMulticastLoopback(bool bLoopback)
{
    // Each protocol has its own option level, so the choice follows the protocol the socket was
    // created with.
    return GetProtocol() == FNetworkProtocolTypes::IPv6
               ? SetOption(IPPROTO_IPV6, IPV6_MULTICAST_LOOP, bLoopback ? 1 : 0)
               : SetOption(IPPROTO_IP, IP_MULTICAST_LOOP, bLoopback ? 1 : 0);
}

bool FSocketBSD::SetMulticastTtl(uint8 TimeToLive)
{
    return GetProtocol() == FNetworkProtocolTypes::IPv6 ? SetOption(IPPROTO_IPV6, IPV6_MULTICAST_HOPS, TimeToLive)
                                                         : SetOption(IPPROTO_IP, IP_MULTICAST_TTL, TimeToLive);
}

bool FSocketBSD::SetReuseAddr(bool bAllowReuse)
{
    return SetOption(SOL_SOCKET, SO_REUSEADDR, bAllowReuse ? 1 : 0);
}

bool FSocketBSD::SetLinger(bool bShouldLinger, int32 Timeout)
{
    // Lingering with a Timeout of 0 makes closing a TCP connection drop unsent data and reset it,
    // instead of ending it in the normal way.
    const linger Linger{bShouldLinger ? 1 : 0, Timeout};
    if (setsockopt(Descriptor, SOL_SOCKET, SO_LINGER, &Linger, sizeof(Linger)) != 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    return true;
}

bool FSocketBSD::SetBufferSize(int Name, int32 Size, int32& NewSize)
{
    NewSize = 0;
    if (!SetOption(SOL_SOCKET, Name, Size))
    {
        return false;
    }
    int Granted = 0;
    socklen_t Length = sizeof(Granted);
    // Read back because the kernel may limit the request, and Linux doubles it for its own
    // bookkeeping: asking for 65536 reports 131072 if the limit allows it.
    if (getsockopt(Descriptor, SOL_SOCKET, Name, &Granted, &Length) != 0)
    {
        RecordSocketErrno(errno);
        return false;
    }
    NewSize = int32(Granted);
    return true;
}

bool FSocketBSD::SetSendBufferSize(int32 Size, int32& NewSize)
{
    return SetBufferSize(SO_SNDBUF, Size, NewSize);
}

bool FSocketBSD::SetReceiveBufferSize(int32 Size, int32& NewSize)
{
    return SetBufferSize(SO_RCVBUF, Size, NewSize);
}

int32 FSocketBSD::GetPortNo()
{
    // Asks the kernel, so after binding to port 0 this gives the port that the system picked.
    FInternetAddrBSD Address;
    GetAddress(Address);
    return Address.GetPort();
}
