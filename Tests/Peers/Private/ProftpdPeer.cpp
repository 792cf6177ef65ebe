/*
 * Prepares and starts a standalone proftpd for one attempt of the base class's Start. It looks up
 * the system user, has ftpasswd write a users file with that user's ids, writes a configuration
 * that points at the scratch folder, and starts the server in the foreground. The banner goes into
 * ServerIdent, which is what the start-up check looks for. The requested port is the one used, so
 * no port is reported back.
 */
#include "ProftpdPeer.h"

#include "PeerCommand.h"

#include <pwd.h>

#include <fstream>

bool FProftpdPeer::Launch(int RequestedPort, FPeerProcess& Process, int& /*OutReportedPort*/, std::string& OutError)
{
    // The ids come from the system user, so files the server writes have the same owner as those
    // the base class hands over.
    const passwd* Owner = getpwnam(SystemUser().c_str());
    if (Owner == nullptr)
    {
        OutError = "proftpd needs the system user " + SystemUser();
        return false;
    }
    const std::filesystem::path Users = Scratch / "ftpd.passwd";
    // Start may call Launch again in the same scratch folder; each attempt begins with a fresh
    // users file.
    std::filesystem::remove(Users);
    std::string Ignored;
    // The password travels over standard input, as --stdin asks, and not in the argument list.
    if (!TestPeers::RunForOutput({"/usr/sbin/ftpasswd", "--passwd", "--file=" + Users.string(), "--name=" + User(),
                                  "--uid=" + std::to_string(Owner->pw_uid), "--gid=" + std::to_string(Owner->pw_gid),
                                  "--home=" + RootFolder.string(), "--shell=/bin/false", "--stdin"},
                                 Ignored, OutError, Password() + "\n"))
    {
        return false;
    }
    // Gives each port twenty passive ports by its last two digits: 20345 gives 63000 + 45 * 20 =
    // 63900, so 63900 to 63919. The highest range is 64980 to 64999, within the valid ports. Two
    // servers whose ports end in the same two digits share a range.
    const int PassiveBase = 63000 + (RequestedPort % 100) * 20;
    const std::filesystem::path Config = Scratch / "proftpd.conf";
    std::ofstream(Config) << "ServerName \"quaylink-test-proftpd\"\n"
                             "ServerType standalone\n"
                             "DefaultServer on\n"
                          << "Port " << RequestedPort << "\n"
                          << "DefaultAddress " << Host() << "\n"
                          << "SocketBindTight on\n"
                             "UseIPv6 on\n"
                             "User nobody\n"
                             "Group nogroup\n"
                             "Umask 022\n"
                             "MaxInstances 30\n"
                          << "PidFile " << (Scratch / "proftpd.pid").string() << "\n"
                          << "ScoreboardFile " << (Scratch / "proftpd.scoreboard").string() << "\n"
                          << "DelayTable none\n"
                             "WtmpLog off\n"
                             "UseReverseDNS off\n"
                          << "PassivePorts " << PassiveBase << " " << PassiveBase + 19 << "\n"
                          << "AuthOrder mod_auth_file.c\n"
                          << "AuthUserFile " << Users.string() << "\n"
                          << "RequireValidShell off\n"
                             "DefaultRoot ~\n"
                             "AllowOverwrite on\n"
                             "AllowStoreRestart on\n"
                             "AllowRetrieveRestart on\n"
                          << "TransferLog " << (Scratch / "proftpd-xfer.log").string() << "\n"
                          << "ServerIdent on \"" << BannerText << "\"\n";
    const std::string Log = (Scratch / "proftpd.log").string();
    // The -n option keeps proftpd in the foreground; if it went to the background, the watched
    // process would end and Start would take that for a failure.
    return Process.Start({"/usr/sbin/proftpd", "-n", "-c", Config.string()}, "", Log, Log, false, OutError);
}
