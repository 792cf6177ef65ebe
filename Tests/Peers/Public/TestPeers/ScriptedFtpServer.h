#pragma once

// A scripted FTP server on 127.0.0.1 for what a real server will not do on purpose: replies split or joined
// across reads, pauses, silence, a dropped connection, malformed replies, data connections held open or paced.
// It accepts one control connection and runs its script on it, step by step; after the last step the
// connections stay open until the server is destroyed (unless the script closed them).

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FScriptedFtpServer
{
public:
    struct FStep
    {
        enum class EKind
        {
            Send,
            Pause,
            ReadCommand,
            Close,
            Passive,
            PassiveToClosedPort,
            AcceptData,
            SendData,
            ReceiveData,
            CloseData,
            NoDelay,
            StreamData,
        };
        EKind Kind;
        std::string Bytes;
        double Seconds = 0.0;
        size_t Count = 0;
    };

    // Sends the bytes in one write.
    static FStep Send(std::string Bytes) { return {FStep::EKind::Send, std::move(Bytes)}; }
    static FStep Pause(double Seconds) { return {FStep::EKind::Pause, std::string(), Seconds}; }
    // Waits for one command line (up to 30 s) and records it without its line break.
    static FStep ReadCommand() { return {FStep::EKind::ReadCommand, std::string()}; }
    // Closes the control connection.
    static FStep Close() { return {FStep::EKind::Close, std::string()}; }
    // Listens for a data connection and sends the 227 reply that names its port.
    static FStep Passive() { return {FStep::EKind::Passive, std::string()}; }
    // Sends a 227 reply naming a loopback port where nothing listens.
    static FStep PassiveToClosedPort() { return {FStep::EKind::PassiveToClosedPort, std::string()}; }
    // Accepts the data connection (up to 30 s).
    static FStep AcceptData() { return {FStep::EKind::AcceptData, std::string()}; }
    static FStep SendData(std::string Bytes) { return {FStep::EKind::SendData, std::move(Bytes)}; }
    // Reads the data connection until the client closes it; the bytes are then DataReceived().
    static FStep ReceiveData() { return {FStep::EKind::ReceiveData, std::string()}; }
    static FStep CloseData() { return {FStep::EKind::CloseData, std::string()}; }
    // Sends the bytes over and over on the data connection until the client closes it or AtMost bytes went out,
    // then closes it: a server whose data never ends.
    static FStep StreamData(std::string Bytes, size_t AtMost)
    {
        return {FStep::EKind::StreamData, std::move(Bytes), 0.0, AtMost};
    }
    // From now on each write to the control connection leaves at once in a segment of its own, as with a server
    // that turns off the delay of small writes (TCP_NODELAY): replies then come apart as they were written.
    static FStep NoDelay() { return {FStep::EKind::NoDelay, std::string()}; }

    explicit FScriptedFtpServer(std::vector<FStep> InScript);
    ~FScriptedFtpServer();

    FScriptedFtpServer(const FScriptedFtpServer&) = delete;
    FScriptedFtpServer& operator=(const FScriptedFtpServer&) = delete;

    std::string Host() const { return "127.0.0.1"; }
    int Port() const { return ListenPort; }

    std::vector<std::string> Commands() const;
    std::string DataReceived() const;
    // True once the whole script has run.
    bool WaitUntilDone(double TimeoutSeconds) const;

private:
    void Serve();
    bool ReadLine(std::string& OutLine);
    bool RunDataStep(const FStep& Step);

    std::vector<FStep> Script;
    int Listener = -1;
    int Connection = -1;
    int DataListener = -1;
    int DataConnection = -1;
    int ListenPort = 0;
    std::string Received;
    mutable std::mutex Mutex;
    std::vector<std::string> CommandLines;
    std::string Data;
    std::atomic<bool> bStopping{false};
    std::atomic<bool> bDone{false};
    std::thread Thread;
};
