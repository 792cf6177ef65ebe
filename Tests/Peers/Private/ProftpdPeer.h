#pragma once

#include "TestPeers/FtpServerPeer.h"

// proftpd, unpacked from its Debian package by the test command, with a configuration that includes nothing of /etc/proftpd and a users file
// of its own. One process serves one address family; the user's files belong to the peers' system account.
class FProftpdPeer final : public FFtpServerPeer
{
public:
    using FFtpServerPeer::FFtpServerPeer;

    std::string Name() const override { return "proftpd"; }

protected:
    bool Launch(int RequestedPort, FPeerProcess& Process, int& OutReportedPort, std::string& OutError) override;
    std::string SystemUser() const override { return PeerAccount(); }
};
