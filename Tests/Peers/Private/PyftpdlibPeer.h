#pragma once

#include "TestPeers/FtpServerPeer.h"

// pyftpdlib under the system's Python (the one that sees the Debian package): a small script with one user,
// run as the test's own user. It binds port 0 and prints the port it got.
class FPyftpdlibPeer final : public FFtpServerPeer
{
public:
    using FFtpServerPeer::FFtpServerPeer;

    std::string Name() const override { return "pyftpdlib"; }

protected:
    bool Launch(int RequestedPort, FPeerProcess& Process, int& OutReportedPort, std::string& OutError) override;
    bool PicksItsOwnPort() const override { return true; }
};
