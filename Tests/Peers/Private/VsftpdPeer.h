#pragma once

#include "TestPeers/FtpServerPeer.h"

// vsftpd, unpacked from its Debian package by the test command. One process serves one address family. Its named
// logins are system accounts, so it serves an anonymous login with write, acting as the peers' account; it
// refuses to chroot into a root folder that login could write, so the tests write into folders below it.
class FVsftpdPeer final : public FFtpServerPeer
{
public:
    using FFtpServerPeer::FFtpServerPeer;

    std::string Name() const override { return "vsftpd"; }
    std::string User() const override { return "anonymous"; }

protected:
    bool Launch(int RequestedPort, FPeerProcess& Process, int& OutReportedPort, std::string& OutError) override;
    std::string SystemUser() const override { return PeerAccount(); }
    bool IsRootWritable() const override { return false; }
};
