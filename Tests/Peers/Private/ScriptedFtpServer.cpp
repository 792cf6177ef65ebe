#include "TestPeers/ScriptedFtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace
{
    // Waits in short slices so that a destroyed server never keeps its thread waiting long.
    bool WaitReadable(int Socket, double Seconds, const std::atomic<bool>& bStopping)
    {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
        while (!bStopping && std::chrono::steady_clock::now() < Deadline)
        {
            pollfd Poll{Socket, POLLIN, 0};
            // Each slice is 20 ms, after which bStopping is looked at again. A closed peer also
            // makes poll return above zero; the caller's read then reports the end.
            if (poll(&Poll, 1, 20) > 0)
            {
                return true;
            }
        }
        return false;
    }

    // A listening socket on 127.0.0.1 and a port of its own; -1 when none could be made.
    int ListenOnLoopback(int& OutPort)
    {
        const int Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in Address{};
        Address.sin_family = AF_INET;
        Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t Length = sizeof(Address);
        // Address still holds port 0 here, so bind lets the kernel choose a free port, and
        // getsockname writes the chosen one back into Address.
        if (Socket < 0 || bind(Socket, reinterpret_cast<sockaddr*>(&Address), Length) != 0 || listen(Socket, 1) != 0 ||
            getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
        {
            if (Socket >= 0)
            {
                close(Socket);
            }
            return -1;
        }
        OutPort = ntohs(Address.sin_port);
        return Socket;
    }

    // The reply carries the port as two bytes, high one first: port 50000 becomes 195,80, because
    // 195 * 256 + 80 = 50000.
    std::string PassiveReply(int Port)
    {
        return "227 Entering Passive Mode (127,0,0,1," + std::to_string(Port / 256) + "," +
               std::to_string(Port % 256) + ").\r\n";
    }

    bool SendAll(int Socket, const std::string& Bytes)
    {
        size_t Done = 0;
        while (Done < Bytes.size())
        {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
            // a closed connection into an error instead of a SIGPIPE that could end the test
            // process.
            const ssize_t Sent = send(Socket, Bytes.data() + Done, Bytes.size() - Done, MSG_NOSIGNAL);
            if (Sent <= 0)
            {
                return false;
            }
            Done += size_t(Sent);
        }
        return true;
    }

    // Resetting the descriptor to -1 makes a second call do nothing, so the destructor can close
    // whatever the script left open.
    void CloseSocket(int& Socket)
    {
        if (Socket >= 0)
        {
            close(Socket);
            Socket = -1;
        }
    }
}

FScriptedFtpServer::FScriptedFtpServer(std::vector<FStep> InScript) : Script(std::move(InScript))
{
    // If this fails, no thread starts, Port() stays 0 and WaitUntilDone returns false after its
    // full timeout.
    Listener = ListenOnLoopback(ListenPort);
    if (Listener >= 0)
    {
        Thread = std::thread([this] { Serve(); });
    }
}

FScriptedFtpServer::~FScriptedFtpServer()
{
    // The order matters: the flag lets the waits give up, and the sockets are closed only after
    // the join, so the thread never uses a descriptor that was closed under it.
    bStopping = true;
    if (Thread.joinable())
    {
        Thread.join();
    }
    CloseSocket(DataConnection);
    CloseSocket(DataListener);
    CloseSocket(Connection);
    CloseSocket(Listener);
}

std::string FScriptedFtpServer::DataReceived() const
{
    std::lock_guard<std::mutex> Lock(Mutex);
    return Data;
}

bool FScriptedFtpServer::RunDataStep(const FStep& Step)
{
    switch (Step.Kind)
    {
    case FStep::EKind::Passive:
    {
        int Port = 0;
        CloseSocket(DataListener);
        DataListener = ListenOnLoopback(Port);
        return DataListener >= 0 && SendAll(Connection, PassiveReply(Port));
    }
    case FStep::EKind::PassiveToClosedPort:
    {
        int Port = 0;
        int Closed = ListenOnLoopback(Port);
        if (Closed < 0)
        {
            return false;
        }
        CloseSocket(Closed);
        return SendAll(Connection, PassiveReply(Port));
    }
    case FStep::EKind::AcceptData:
        if (DataListener < 0 || !WaitReadable(DataListener, 30.0, bStopping))
        {
            return false;
        }
        CloseSocket(DataConnection);
        DataConnection = accept4(DataListener, nullptr, nullptr, SOCK_CLOEXEC);
        CloseSocket(DataListener);
        return DataConnection >= 0;
    case FStep::EKind::SendData: return DataConnection >= 0 && SendAll(DataConnection, Step.Bytes);
    case FStep::EKind::ReceiveData:
    {
        char Chunk[65536];
        while (DataConnection >= 0 && WaitReadable(DataConnection, 30.0, bStopping))
        {
            const ssize_t Read = read(DataConnection, Chunk, sizeof(Chunk));
            if (Read <= 0)
            {
                return true;
            }
            std::lock_guard<std::mutex> Lock(Mutex);
            Data.append(Chunk, size_t(Read));
        }
        return false;
    }
    case FStep::EKind::CloseData: CloseSocket(DataConnection); return true;
    case FStep::EKind::StreamData:
    {
        size_t Sent = 0;
        while (DataConnection >= 0 && !bStopping && Sent < Step.Count && SendAll(DataConnection, Step.Bytes))
        {
            Sent += Step.Bytes.size();
        }
        CloseSocket(DataConnection);
        return true;
    }
    default: return false;
    }
}

std::vector<std::string> FScriptedFtpServer::Commands() const
{
    std::lock_guard<std::mutex> Lock(Mutex);
    return CommandLines;
}

bool FScriptedFtpServer::WaitUntilDone(double TimeoutSeconds) const
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
    while (!bDone && std::chrono::steady_clock::now() < Deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return bDone;
}

bool FScriptedFtpServer::ReadLine(std::string& OutLine)
{
    while (true)
    {
        // Bytes after the line break stay in Received for the next call: if "USER x\r\nPASS y\r\n"
        // arrives in one read, the second line is returned without touching the socket.
        const size_t Break = Received.find('\n');
        if (Break != std::string::npos)
        {
            // For "USER x\r\n" Break is 7 and character 6 is '\r', so six characters are kept. The
            // test for Break > 0 protects the index when the line is a lone '\n'.
            OutLine = Received.substr(0, Break > 0 && Received[Break - 1] == '\r' ? Break - 1 : Break);
            Received.erase(0, Break + 1);
            return true;
        }
        char Chunk[1024];
        ssize_t Read = 0;
        if (!WaitReadable(Connection, 30.0, bStopping) || (Read = read(Connection, Chunk, sizeof(Chunk))) <= 0)
        {
            return false;
        }
        Received.append(Chunk, size_t(Read));
    }
}

void FScriptedFtpServer::Serve()
{
    if (!WaitReadable(Listener, 30.0, bStopping))
    {
        return;
    }
    Connection = accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (Connection < 0)
    {
        return;
    }
    for (const FStep& Step : Script)
    {
        if (bStopping)
        {
            return;
        }
        switch (Step.Kind)
        {
        case FStep::EKind::Send:
            if (send(Connection, Step.Bytes.data(), Step.Bytes.size(), MSG_NOSIGNAL) != ssize_t(Step.Bytes.size()))
            {
                return;
            }
            break;
        case FStep::EKind::Pause:
            std::this_thread::sleep_for(std::chrono::duration<double>(Step.Seconds));
            break;
        case FStep::EKind::ReadCommand:
        {
            std::string Line;
            if (!ReadLine(Line))
            {
                return;
            }
            std::lock_guard<std::mutex> Lock(Mutex);
            CommandLines.push_back(Line);
            break;
        }
        case FStep::EKind::Close: CloseSocket(Connection); break;
        case FStep::EKind::NoDelay:
        {
            const int On = 1;
            if (setsockopt(Connection, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On)) != 0)
            {
                return;
            }
            break;
        }
        default:
            if (!RunDataStep(Step))
            {
                return;
            }
            break;
        }
    }
    bDone = true;
}
