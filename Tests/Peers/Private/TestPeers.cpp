/*
 * Creates peers by server kind and address family, and keeps the started ones in one registry for
 * the whole process. Ftp and Dns work alike: they lock the registry, start a peer if its slot is
 * empty, and store it only once Start has succeeded. A failed start therefore leaves the slot
 * empty, and the next request tries again.
 */
#include "TestPeers/TestPeers.h"

#include "ProftpdPeer.h"
#include "PureFtpdPeer.h"
#include "PyftpdlibPeer.h"
#include "VsftpdPeer.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace
{
    // Destroyed when the process ends, which stops every peer.
    struct FRegistry
    {
        std::mutex Mutex;
        std::map<std::pair<EFtpServer, EPeerFamily>, std::unique_ptr<FFtpServerPeer>> FtpServers;
        std::unique_ptr<FDnsServerPeer> DnsServer;
    };

    FRegistry& Registry()
    {
        static FRegistry Instance;
        return Instance;
    }
}

std::unique_ptr<FFtpServerPeer> FTestPeers::MakeFtp(EFtpServer Server, EPeerFamily Family)
{
    switch (Server)
    {
    case EFtpServer::Vsftpd: return std::make_unique<FVsftpdPeer>(Family);
    case EFtpServer::Pyftpdlib: return std::make_unique<FPyftpdlibPeer>(Family);
    case EFtpServer::PureFtpd: return std::make_unique<FPureFtpdPeer>(Family);
    case EFtpServer::Proftpd: return std::make_unique<FProftpdPeer>(Family);
    }
    return nullptr;
}

FFtpServerPeer* FTestPeers::Ftp(EFtpServer Server, EPeerFamily Family, std::string& OutError)
{
    FRegistry& Peers = Registry();
    // Held through Start, so two threads asking for the same peer cannot start it twice.
    std::lock_guard<std::mutex> Lock(Peers.Mutex);
    std::unique_ptr<FFtpServerPeer>& Slot = Peers.FtpServers[{Server, Family}];
    if (!Slot)
    {
        std::unique_ptr<FFtpServerPeer> Peer = MakeFtp(Server, Family);
        if (!Peer->Start(OutError))
        {
            return nullptr;
        }
        Slot = std::move(Peer);
    }
    // The registry keeps ownership; callers must not delete the pointer.
    return Slot.get();
}

FDnsServerPeer* FTestPeers::Dns(std::string& OutError)
{
    FRegistry& Peers = Registry();
    std::lock_guard<std::mutex> Lock(Peers.Mutex);
    if (!Peers.DnsServer)
    {
        std::unique_ptr<FDnsServerPeer> Peer = std::make_unique<FDnsServerPeer>();
        if (!Peer->Start(OutError))
        {
            return nullptr;
        }
        Peers.DnsServer = std::move(Peer);
    }
    return Peers.DnsServer.get();
}
