#include "ProftpdPeer.h"

#include "PeerCommand.h"

#include <pwd.h>

#include <fstream>

bool FProftpdPeer::Launch(int RequestedPort, FPeerProcess& Process, int& /*OutReportedPort*/, std::string& OutError)
{
    const passwd* Owner = getpwnam(SystemUser().c_str());
    if (Owner == nullptr)
    {
        OutError = "proftpd needs the system user " + SystemUser();
        return false;
    }
    std::string Hash;
    if (!TestPeers::RunForOutput({"/usr/bin/openssl", "passwd", "-6", Password()}, Hash, OutError))
    {
        return false;
    }
    // A users file in passwd form, which proftpd reads only when nobody else can.
    const std::filesystem::path Users = Scratch / "ftpd.passwd";
    std::ofstream(Users) << User() << ":" << Hash << ":" << Owner->pw_uid << ":" << Owner->pw_gid
                         << "::" << RootFolder.string() << ":/bin/false\n";
    std::filesystem::permissions(Users, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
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
    return Process.Start({KESTROVA_TEST_PEERS_DIR "/proftpd-core/usr/sbin/proftpd", "-n", "-c", Config.string()}, "", Log, Log, false, OutError);
}
