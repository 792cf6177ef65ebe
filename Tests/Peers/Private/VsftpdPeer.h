#pragma once

#include "TestPeers/FtpServerPeer.h"

// vsftpd, unpacked from its Debian package by the test command. One process serves one address family; it logs
// in the system user ftptest through PAM and chroots into the root folder.
class FVsftpdPeer final : public FFtpServerPeer
{
public:
    using FFtpServerPeer::FFtpServerPeer;

    std::string Name() const override { return "vsftpd"; }

protected:
    bool Launch(int RequestedPort, FPeerProcess& Process, int& OutReportedPort, std::string& OutError) override;
    std::string SystemUser() const override { return "ftptest"; }
};
