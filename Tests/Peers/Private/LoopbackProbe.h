#pragma once

// Small clients of the peers' own protocols, used to tell when a peer is ready, and free ports to start one on.

#include <string>

namespace TestPeers
{
    // A port in 20000-29999 (below the ephemeral range) that nothing on loopback uses over TCP or UDP right now.
    int PickFreePort();

    // Connects to Host:Port and reads until a line that begins "220 " ends the greeting; false when nothing
    // connects or no whole greeting comes within the wait.
    bool ReadFtpGreeting(const std::string& Host, int Port, double TimeoutSeconds, std::string& OutGreeting);

    // Asks the DNS server on 127.0.0.1:Port for the A record of Name; the dotted address of the first answer.
    bool QueryDnsA(int Port, const std::string& Name, double TimeoutSeconds, std::string& OutAddress);
}
