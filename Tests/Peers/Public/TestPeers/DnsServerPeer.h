#pragma once

// dnsmasq on a loopback port, answering a fixed set of test names and never forwarding a query:
//
//   quaylink.test and every name below it   A 127.0.0.1
//   alias.test                              CNAME target.test, whose A is 127.0.0.3
//   v6only.test                             AAAA ::1 only (an A query gets no answer)
//   any other name under .test              NXDOMAIN
//   any other name                          REFUSED

#include "TestPeers/PeerProcess.h"

#include <filesystem>
#include <string>

class FDnsServerPeer
{
public:
    FDnsServerPeer() = default;
    ~FDnsServerPeer();

    FDnsServerPeer(const FDnsServerPeer&) = delete;
    FDnsServerPeer& operator=(const FDnsServerPeer&) = delete;

    bool Start(std::string& OutError);
    void Stop();

    std::string Host() const { return "127.0.0.1"; }
    int Port() const { return BoundPort; }

private:
    bool Launch(int Port, const std::string& ReadyName, std::string& OutError);

    FPeerProcess Process;
    std::filesystem::path Scratch;
    int BoundPort = 0;
};
