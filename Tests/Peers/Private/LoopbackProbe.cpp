/*
 * Probes loopback with plain sockets: it finds a free port and checks whether an FTP or DNS server
 * answers there. Addresses are numeric literals turned into socket addresses by one helper that
 * serves both IPv4 and IPv6. Each probe opens its own socket, waits with poll so that a silent
 * server cannot block it, and closes the socket before returning. The probes make a single try and
 * report false on failure; repeating them is up to the caller.
 */
#include "LoopbackProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
    using FClock = std::chrono::steady_clock;

    // Tries Host as an IPv4 literal, then as an IPv6 one; both references view the same zeroed
    // storage. Names such as "localhost" are not looked up and give false. Length is set to the
    // size of the family's own structure, which bind and connect expect.
    bool FillAddress(const std::string& Host, int Port, sockaddr_storage& Storage, socklen_t& Length)
    {
        Storage = sockaddr_storage{};
        auto& IPv4 = reinterpret_cast<sockaddr_in&>(Storage);
        auto& IPv6 = reinterpret_cast<sockaddr_in6&>(Storage);
        if (inet_pton(AF_INET, Host.c_str(), &IPv4.sin_addr) == 1)
        {
            IPv4.sin_family = AF_INET;
            IPv4.sin_port = htons(uint16_t(Port));
            Length = sizeof(IPv4);
            return true;
        }
        if (inet_pton(AF_INET6, Host.c_str(), &IPv6.sin6_addr) == 1)
        {
            IPv6.sin6_family = AF_INET6;
            IPv6.sin6_port = htons(uint16_t(Port));
            Length = sizeof(IPv6);
            return true;
        }
        return false;
    }

    // Binding is the test: it fails if another socket holds the port. The socket is closed again
    // at once, so the port is only known to be free at that moment, not reserved.
    bool CanBind(const char* Host, int Type, int Port)
    {
        sockaddr_storage Storage;
        socklen_t Length = 0;
        FillAddress(Host, Port, Storage, Length);
        const int Socket = socket(Storage.ss_family, Type | SOCK_CLOEXEC, 0);
        const bool bFree = Socket >= 0 && bind(Socket, reinterpret_cast<sockaddr*>(&Storage), Length) == 0;
        if (Socket >= 0)
        {
            close(Socket);
        }
        return bFree;
    }

    int MillisecondsUntil(FClock::time_point Deadline)
    {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - FClock::now()).count();
        // Never negative, because poll takes a negative timeout as "wait without end".
        return Left > 0 ? int(Left) : 0;
    }
}

int TestPeers::PickFreePort()
{
    static std::mt19937 Random{std::random_device{}()};
    std::uniform_int_distribution<int> Ports(20000, 29999);
    // Each try draws a random port, which makes it unlikely that test processes running side by
    // side pick the same one. After 200 failed tries the result is 0, which is no usable port.
    for (int Attempt = 0; Attempt < 200; ++Attempt)
    {
        const int Port = Ports(Random);
        if (CanBind("127.0.0.1", SOCK_STREAM, Port) && CanBind("127.0.0.1", SOCK_DGRAM, Port) &&
            CanBind("::1", SOCK_STREAM, Port))
        {
            return Port;
        }
    }
    return 0;
}

bool TestPeers::ReadFtpGreeting(const std::string& Host, int Port, double TimeoutSeconds, std::string& OutGreeting)
{
    OutGreeting.clear();
    sockaddr_storage Storage;
    socklen_t Length = 0;
    if (!FillAddress(Host, Port, Storage, Length))
    {
        return false;
    }
    const int Socket = socket(Storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Socket < 0)
    {
        return false;
    }
    // One deadline covers all reads, so a server that sends a few bytes at a time cannot stretch
    // the wait.
    const FClock::time_point Deadline =
        FClock::now() + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(TimeoutSeconds));
    bool bComplete = false;
    if (connect(Socket, reinterpret_cast<sockaddr*>(&Storage), Length) == 0)
    {
        while (!bComplete)
        {
            pollfd Poll{Socket, POLLIN, 0};
            char Chunk[1024];
            ssize_t Read = 0;
            // A timeout, a poll error, a closed connection and a read error all end the loop with
            // the greeting incomplete.
            if (poll(&Poll, 1, MillisecondsUntil(Deadline)) <= 0 || (Read = read(Socket, Chunk, sizeof(Chunk))) <= 0)
            {
                break;
            }
            OutGreeting.append(Chunk, size_t(Read));
            // Complete once a line that begins "220 " has its line break.
            for (size_t Start = 0; Start < OutGreeting.size();)
            {
                const size_t End = OutGreeting.find('\n', Start);
                if (End == std::string::npos)
                {
                    break;
                }
                // A dash after the code marks a line with more to follow, so "220-Welcome" does
                // not match while "220 Ready" does. The scan starts from the beginning after every
                // read, because a line may arrive split over several chunks.
                bComplete = bComplete || OutGreeting.compare(Start, 4, "220 ") == 0;
                Start = End + 1;
            }
        }
    }
    close(Socket);
    return bComplete;
}

bool TestPeers::QueryDnsA(int Port, const std::string& Name, double TimeoutSeconds, std::string& OutAddress)
{
    // The first two bytes are the query's id, which the answer must repeat. Then come the flags,
    // here asking for recursion, and a count of one question.
    std::vector<uint8_t> Query = {0x51, 0x7a, 0x01, 0x00, 0, 1, 0, 0, 0, 0, 0, 0};
    // Writes each label behind its length: "target.test" becomes 6 "target" 4 "test". After the
    // last label Start is one past the name's size, which ends the loop. A label must be no longer
    // than 63 bytes, the DNS limit.
    for (size_t Start = 0; Start <= Name.size();)
    {
        size_t End = Name.find('.', Start);
        End = End == std::string::npos ? Name.size() : End;
        Query.push_back(uint8_t(End - Start));
        Query.insert(Query.end(), Name.begin() + long(Start), Name.begin() + long(End));
        Start = End + 1;
    }
    // The zero byte ends the name; then follow type A and class IN, two bytes each.
    Query.insert(Query.end(), {0, 0, 1, 0, 1});

    sockaddr_storage Storage;
    socklen_t Length = 0;
    FillAddress("127.0.0.1", Port, Storage, Length);
    const int Socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (Socket < 0)
    {
        return false;
    }
    bool bAnswered = false;
    if (sendto(Socket, Query.data(), Query.size(), 0, reinterpret_cast<sockaddr*>(&Storage), Length) ==
        ssize_t(Query.size()))
    {
        pollfd Poll{Socket, POLLIN, 0};
        uint8_t Answer[512];
        ssize_t Read = 0;
        if (poll(&Poll, 1, int(TimeoutSeconds * 1000.0)) > 0 && (Read = recv(Socket, Answer, sizeof(Answer), 0)) > 0)
        {
            // The server's own answers are plain: the question, then the A record, whose last four bytes are it.
            const uint16_t Answers = uint16_t((Answer[6] << 8) | Answer[7]);
            // The answer repeats the 12-byte header and the question, so the first record starts
            // at Query.size(). An A record with a compressed name takes 16 bytes: 2 name, 2 type,
            // 2 class, 4 TTL, 2 length and 4 address. That puts the address 12 bytes in. For
            // "target.test" the query has 29 bytes, the answer needs at least 45, and the address
            // starts at 41.
            if (Read >= ssize_t(Query.size()) + 16 && Answer[0] == 0x51 && Answer[1] == 0x7a && Answers > 0)
            {
                const uint8_t* Ip = Answer + Query.size() + 12;
                OutAddress = std::to_string(Ip[0]) + "." + std::to_string(Ip[1]) + "." + std::to_string(Ip[2]) + "." +
                             std::to_string(Ip[3]);
                bAnswered = true;
            }
        }
    }
    close(Socket);
    return bAnswered;
}
