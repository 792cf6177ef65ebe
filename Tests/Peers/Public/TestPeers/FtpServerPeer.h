#pragma once

// A real FTP server on a loopback port, serving a scratch folder of its own to one user.
//
// Each kind of server is a subclass that writes its configuration and starts its program (Launch); the base
// picks the port, retries on another when the server could not bind it, and waits until the server greets.
// Greetings carry a banner with a nonce, so a server of another test process on the same port is never taken
// for this one.

#include "TestPeers/PeerProcess.h"

#include <filesystem>
#include <string>

enum class EPeerFamily
{
    IPv4,
    IPv6,
};

class FFtpServerPeer
{
public:
    explicit FFtpServerPeer(EPeerFamily InFamily) : Family(InFamily) {}
    virtual ~FFtpServerPeer();

    FFtpServerPeer(const FFtpServerPeer&) = delete;
    FFtpServerPeer& operator=(const FFtpServerPeer&) = delete;

    bool Start(std::string& OutError);
    void Stop();

    virtual std::string Name() const = 0;
    // "127.0.0.1" or "::1".
    std::string Host() const { return Family == EPeerFamily::IPv6 ? "::1" : "127.0.0.1"; }
    int Port() const { return BoundPort; }
    // The login the tests use.
    virtual std::string User() const { return "ftptest"; }
    std::string Password() const { return "ftppass"; }
    // The greeting's text after "220 ".
    const std::string& Banner() const { return BannerText; }

    // The folder the user sees as "/".
    const std::filesystem::path& Root() const { return RootFolder; }
    // Writes a file under Root (making its folders), owned by the user the server acts as.
    void WriteFile(const std::string& RelativePath, const std::string& Content) const;
    void MakeFolder(const std::string& RelativePath) const;

protected:
    // Writes the configuration into Scratch and starts the server on Port (0 for a server that picks one and
    // reports it: it then sets OutReportedPort).
    virtual bool Launch(int RequestedPort, FPeerProcess& Process, int& OutReportedPort, std::string& OutError) = 0;
    // Whether the server takes port 0 and reports the port it bound.
    virtual bool PicksItsOwnPort() const { return false; }
    // The system user that the server acts as after login, or empty when it keeps running as the test's user.
    virtual std::string SystemUser() const { return std::string(); }
    // The account the test set-up makes for the servers to act as: it has no password and no shell.
    static std::string PeerAccount() { return "kestrova-ftp"; }
    // Whether the root folder belongs to the system user, so that the login can write into it.
    virtual bool IsRootWritable() const { return true; }

    const EPeerFamily Family;
    std::filesystem::path Scratch;
    std::filesystem::path RootFolder;
    std::string BannerText;

private:
    bool WaitForGreeting(int Port);
    void GiveToSystemUser(const std::filesystem::path& Path) const;

    FPeerProcess Process;
    int BoundPort = 0;
};
