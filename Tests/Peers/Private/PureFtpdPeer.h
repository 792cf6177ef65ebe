#pragma once

#include "TestPeers/FtpServerPeer.h"

// pure-ftpd, unpacked from its Debian package by the test command, with a virtual user in its own password
// database (a SHA-512 hash: the default one makes every login take seconds). One process serves one address
// family; the user's files belong to the peers' system account.
class FPureFtpdPeer final : public FFtpServerPeer
{
public:
    using FFtpServerPeer::FFtpServerPeer;

    std::string Name() const override { return "pure-ftpd"; }

protected:
    bool Launch(int RequestedPort, FPeerProcess& Process, int& OutReportedPort, std::string& OutError) override;
    std::string SystemUser() const override { return PeerAccount(); }
};
