/*
 * Runs a private dnsmasq on a loopback port, with a fixed set of test names and no upstream
 * server. Start makes a scratch folder, then lets Launch write the configuration there and start
 * the process, and polls with real DNS queries until the server proves to be this instance. If the
 * process ends early, another port is tried. Stop ends the process and deletes the folder, and the
 * destructor calls it too.
 */
#include "TestPeers/DnsServerPeer.h"

#include "LoopbackProbe.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

FDnsServerPeer::~FDnsServerPeer()
{
    Stop();
}

bool FDnsServerPeer::Start(std::string& OutError)
{
    char Template[] = "/tmp/kestrova-dns-XXXXXX";
    if (mkdtemp(Template) == nullptr)
    {
        OutError = "cannot make a scratch folder";
        return false;
    }
    Scratch = Template;
    // A name only this instance knows tells it apart from another test process's server on the same port.
    const std::string ReadyName = "ready-" + std::to_string(getpid()) + "-" +
                                  std::to_string(std::random_device{}() % 1000000u) + ".test";
    for (int Attempt = 0; Attempt < 20; ++Attempt)
    {
        const int Port = TestPeers::PickFreePort();
        if (!Launch(Port, ReadyName, OutError))
        {
            return false;
        }
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Process.IsRunning() && std::chrono::steady_clock::now() < Deadline)
        {
            std::string Address;
            if (TestPeers::QueryDnsA(Port, ReadyName, 0.2, Address) && Address == "127.0.0.7")
            {
                BoundPort = Port;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Must be read before Stop, after which the process is never running. Only a server that
        // ended by itself earns another port; one that runs but stays silent fails at once.
        const bool bEnded = !Process.IsRunning();
        Process.Stop();
        OutError = "dnsmasq did not answer on port " + std::to_string(Port) + "; its log is in " + Scratch.string();
        if (!bEnded)
        {
            return false;
        }
    }
    return false;
}

bool FDnsServerPeer::Launch(int Port, const std::string& ReadyName, std::string& OutError)
{
    const std::filesystem::path Config = Scratch / "dnsmasq.conf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before dnsmasq reads it. With no-resolv and local=/test/, an unknown name under test gets a
    // negative answer from this server instead of being forwarded. v6only.test has just an IPv6
    // record, and alias.test leads through target.test to 127.0.0.3.
    std::ofstream(Config) << "port=" << Port << "\n"
                          << "listen-address=127.0.0.1\n"
                             "bind-interfaces\n"
                             "no-resolv\n"
                             "no-poll\n"
                             "no-hosts\n"
                             "cache-size=0\n"
                             "user=root\n"
                             "group=root\n"
                             "pid-file=\n"
                             "log-queries\n"
                             "log-facility=-\n"
                             "address=/quaylink.test/127.0.0.1\n"
                             "host-record=target.test,127.0.0.3\n"
                             "cname=alias.test,target.test\n"
                             "host-record=v6only.test,::1\n"
                          << "address=/" << ReadyName << "/127.0.0.7\n"
                          << "local=/test/\n";
    const std::string Log = (Scratch / "dnsmasq.log").string();
    return Process.Start({"/usr/sbin/dnsmasq", "--keep-in-foreground", "--conf-file=" + Config.string()}, "", Log,
                         Log, false, OutError);
}

void FDnsServerPeer::Stop()
{
    Process.Stop();
    // An empty Scratch means no folder was made or it is already gone, so calling Stop again does
    // nothing here.
    if (!Scratch.empty())
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Scratch, Ignored);
        Scratch.clear();
    }
}
