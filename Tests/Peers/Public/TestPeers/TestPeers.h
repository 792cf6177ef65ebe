#pragma once

// The peers of one test process: each is started the first time a test asks for it and stopped when the process
// ends. A peer that cannot be started gives null and the reason, which the test reports.

#include "TestPeers/DnsServerPeer.h"
#include "TestPeers/FtpServerPeer.h"

#include <memory>
#include <string>

enum class EFtpServer
{
    Vsftpd,
    Pyftpdlib,
    PureFtpd,
    Proftpd,
};

struct FTestPeers
{
    // A server of the process's own, not yet started, for a test that stops it.
    static std::unique_ptr<FFtpServerPeer> MakeFtp(EFtpServer Server, EPeerFamily Family);

    static FFtpServerPeer* Ftp(EFtpServer Server, EPeerFamily Family, std::string& OutError);
    static FDnsServerPeer* Dns(std::string& OutError);
};
